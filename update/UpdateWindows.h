// What the update run needs of the program's windows, so that the run itself
// knows no window class: the wizard's choices and data source, the progress
// window, the duplicate prompt, the connection message and the yield.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "update/DuplicateAnswer.h"

namespace data {
class DataSource;
}

namespace update {

class UpdateWindows {
public:
    virtual ~UpdateWindows() = default;

    // The wizard: the caption of lblHome, the entries of lstDates(3), dtaDates,
    // and its mouse pointer.
    virtual QString lblHomeCaption() = 0;
    virtual QStringList lstDates3Entries() = 0;
    virtual data::DataSource& dtaDates() = 0;
    virtual void setWizardWaitCursor() = 0;

    // The progress window; any of these loads it when it is not loaded (which
    // resets CancelRequested) without showing it.
    virtual void setLblUpdate(int index, const QString& caption) = 0;
    virtual void setPnlUpdate(int percent) = 0;
    virtual void setPnlUpdate(double percent) = 0;
    virtual void showUpdateModeless() = 0;
    // Everything is sent; the calendar is yet to confirm it. Does not load the
    // progress window.
    virtual void showWaitingForCalendar() = 0;
    virtual void unloadUpdate() = 0;

    // The duplicate prompt, modal and owned by the progress window: the index
    // of the button pressed, or nothing when it was closed from its title bar.
    virtual std::optional<DuplicateAnswer> promptDuplicate(const QString& caption, const QString& line) = 0;

    // A critical message box with an OK button; `details` (the precise reason
    // behind a fixed text) behind its "Show Details..." button when not empty.
    virtual void showCriticalMessage(const QString& title, const QString& text, const QString& details) = 0;

    // Processes the pending window events once, as while the calendar is
    // awaited: the windows paint and timers run, and user input reaches only
    // what can cancel the run.
    virtual void processEvents() = 0;
};

}  // namespace update
