// The module state of modMain: the few values the wizard, the update run and
// the windows share for the life of the process. app/ owns the one instance and
// hands a reference to the windows and the run.
#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/DuplicateAnswer.h"

namespace platform {

struct ModuleState {
    qint16 CurrentStep = 0;               // the wizard step, 1 to 9
    bool SelectAllInternational = false;  // set by Select All, cleared by Remove and Remove All
    qint16 DuplicateAnswer = 0;           // the last answer to the duplicate prompt, as its 16-bit value
    bool CancelRequested = false;         // the user confirmed Cancel in the progress window
    QString AppointmentBody;              // Marketing record 7: body of home appointments
    QString SponsorText;                  // Marketing record 2: sponsor text of the About box
    QString DuplicateNotice;              // Marketing record 11: notice of the duplicate prompt
    QString DataYear;                     // Year of the first Master record, as text

    platform::DuplicateAnswer duplicateAnswer() const { return platform::DuplicateAnswer(DuplicateAnswer); }
    void setDuplicateAnswer(platform::DuplicateAnswer answer) { DuplicateAnswer = qint16(answer); }

    void reset() { *this = ModuleState(); }
};

}  // namespace platform
