#include "update/HomePass.h"

#include <QCoreApplication>

#include "calendar/CalendarStore.h"
#include "data/DataSource.h"
#include "platform/ShortDate.h"
#include "update/Queries.h"
#include "update/UpdateWindows.h"

namespace update {

namespace {

QString categoryText() { return QCoreApplication::translate("update", "Public Holiday"); }

// The appointment an update writes for the holiday, and a removal takes out.
calendar::AppointmentItem holidayItem(RunContext& run, const QString& subject, const QString& country,
                                      const QDate& date)
{
    calendar::AppointmentItem item = run.store.CreateItem(calendar::olAppointmentItem);
    item.AllDayEvent = true;
    item.BusyStatus = calendar::olFree;
    item.Categories = categoryText();
    item.Subject = subject;
    item.Start = startOfDay(date);
    item.Body = run.state.AppointmentBody;
    item.ReminderSet = false;
    item.Location = country;
    return item;
}

// Handles the current record; false when the user answered Cancel in the prompt.
bool handleRecord(RunContext& run)
{
    const data::DataSource& dtaDates = run.windows.dtaDates();
    const QString country = fieldText(dtaDates, QStringLiteral("Country"));
    const QString subject = categoryText() + QLatin1String(" : ") + fieldText(dtaDates, QStringLiteral("Description"));
    const QDate date = fieldDate(dtaDates);
    if (!date.isValid())
        return true;  // a holiday without a date has no day to go on
    const QString dateText = platform::shortDateText(date);
    run.store.GetDefaultFolder(calendar::olFolderCalendar);
    const QString filter = searchFilter(subject, country, dateText);
    if (run.kind == RunKind::Remove) {
        run.windows.setLblUpdate(2, subject);
        removeAppointment(run, filter, holidayItem(run, subject, country, date));
        return true;
    }
    const DuplicateResult duplicate = handleDuplicate(run, filter, duplicateCaption(categoryText()),
                                                      subject + QLatin1String(" (") + country + QLatin1String(")"));
    if (duplicate.outcome == DuplicateOutcome::EndPass)
        return false;
    if (duplicate.outcome == DuplicateOutcome::Write) {
        run.windows.setLblUpdate(2, subject);
        writeAppointment(run, holidayItem(run, subject, country, date), duplicate);
    }
    return true;
}

}  // namespace

PassEnd runHomePass(RunContext& run, int recordTotal)
{
    data::DataSource& dtaDates = run.windows.dtaDates();
    int recordCounter = 1;
    while (!dtaDates.isEOF()) {
        run.summary.untried = recordTotal - recordCounter;
        if (!handleRecord(run))
            return PassEnd::Finished;
        dtaDates.MoveNext();
        run.windows.setPnlUpdate(percentDone(recordTotal, recordCounter));
        ++recordCounter;
        run.windows.processEvents();
        if (run.state.CancelRequested)
            return PassEnd::CancelRequested;
    }
    return PassEnd::Finished;
}

}  // namespace update
