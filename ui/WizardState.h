// What the wizard reads and writes of the program's module state: app/ owns
// the state and hands the wizard references to these fields.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ui {

struct WizardState {
    qint16& CurrentStep;           // the wizard step, 1 to 9
    bool& SelectAllInternational;  // set by Select All, cleared by Remove and Remove All
    bool& CancelRequested;         // raised when the wizard is closed during a run
    const QString& SponsorText;    // shown by the About box
    QString& CalendarUrl;          // the calendar the run writes to; the chooser sets it
};

}  // namespace ui
