// The module state of modMain: the few values the wizard, the update run and
// the windows share for the life of the process. modMain owns the one instance
// (state()); each window and the run get references to the fields they use.
#pragma once

#include <QString>
#include <QtGlobal>

#include "ui/WizardState.h"
#include "update/RunState.h"

namespace modMain {

struct ModuleState {
    qint16 CurrentStep = 0;               // the wizard step, 1 to 9
    bool SelectAllInternational = false;  // set by Select All, cleared by Remove and Remove All
    qint16 DuplicateAnswer = 0;           // the last answer to the duplicate prompt, as its 16-bit value
    bool CancelRequested = false;         // the user confirmed Cancel during a run (progress window or wizard)
    QString AppointmentBody;              // Marketing record 7: body of home appointments
    QString SponsorText;                  // Marketing record 2: sponsor text of the About box
    QString DuplicateNotice;              // Marketing record 11: notice of the duplicate prompt
    QString DataYear;                     // the chosen year of the data (a Master record's Year), as text
    bool CountryListsFilled = false;      // the lists of steps 6 and 7 hold the database's countries
    QString CalendarUrl;                  // the calendar of the run: --calendar, else the settings' CalendarUrl,
                                          // until the wizard's chooser picks another

    ui::WizardState wizardState()
    {
        return {CurrentStep, SelectAllInternational, CancelRequested, SponsorText, CalendarUrl};
    }
    update::RunState runState()
    {
        return {SelectAllInternational, CancelRequested, DuplicateAnswer, AppointmentBody, DataYear};
    }

    void reset() { *this = ModuleState(); }
};

}  // namespace modMain
