// What the update run reads and writes of the program's module state: app/
// owns the state and hands the run references to these fields.
#pragma once

#include <QString>
#include <QtGlobal>

#include "update/DuplicateAnswer.h"

namespace update {

struct RunState {
    const bool& SelectAllInternational;  // the international pass takes every country
    const bool& CancelRequested;         // raised by the progress window while the run goes on
    qint16& DuplicateAnswer;             // the last answer to the duplicate prompt, as its 16-bit value
    const QString& AppointmentBody;      // body of home appointments
    const QString& DataYear;             // the year whose holidays the run writes or removes

    int year() const { return DataYear.toInt(); }

    update::DuplicateAnswer duplicateAnswer() const { return update::DuplicateAnswer(DuplicateAnswer); }
    void setDuplicateAnswer(update::DuplicateAnswer answer) const { DuplicateAnswer = qint16(answer); }
};

}  // namespace update
