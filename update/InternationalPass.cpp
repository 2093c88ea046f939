#include "update/InternationalPass.h"

#include <QCoreApplication>

#include "calendar/CalendarStore.h"
#include "data/DataSource.h"
#include "platform/ShortDate.h"
#include "update/Queries.h"
#include "update/RtfBody.h"
#include "update/UpdateWindows.h"

namespace update {

namespace {

QString locationText() { return QCoreApplication::translate("update", "International"); }
QString categoryText() { return QCoreApplication::translate("update", "International Public Holiday"); }

// One date's holidays, read from dtaDates.
struct DateGroup {
    QDate date;
    QString dateText;
    QString joinedDescriptions;
    RtfBody body;
};

// Walks dtaDates and keeps the 1-based position of the current record (the
// record total once the end is reached).
class Cursor {
public:
    Cursor(data::DataSource& source) : m_source(source) {}

    bool atEnd() const { return m_source.isEOF(); }
    int position() const { return m_position; }
    QDate date() const { return fieldDate(m_source); }
    QString description() const { return fieldText(m_source, QStringLiteral("Description")); }
    QString country() const { return fieldText(m_source, QStringLiteral("Country")); }
    void next()
    {
        m_source.MoveNext();
        if (!m_source.isEOF())
            ++m_position;
    }
    // Records without a date belong to no date group; they are passed over.
    void skipUndated()
    {
        while (!atEnd() && !date().isValid())
            next();
    }

private:
    data::DataSource& m_source;
    int m_position = 1;
};

// Reads the date group that starts at the cursor, leaving the cursor on the
// first record of the next group (or at the end).
DateGroup readGroup(Cursor& cursor)
{
    DateGroup group;
    group.date = cursor.date();
    group.dateText = platform::shortDateText(group.date);
    auto inGroup = [&] { return !cursor.atEnd() && cursor.date() == group.date; };
    while (inGroup()) {
        const QString description = cursor.description();
        if (group.joinedDescriptions.isEmpty())
            group.joinedDescriptions = description;
        else
            group.joinedDescriptions += QLatin1String(" : ") + description;
        group.body.addHeading(description);
        while (inGroup() && cursor.description() == description) {
            group.body.addCountry(cursor.country());
            cursor.next();
        }
    }
    return group;
}

// The appointment an update writes for the group, and a removal takes out.
calendar::AppointmentItem groupItem(RunContext& run, const QString& subject, const DateGroup& group)
{
    calendar::AppointmentItem item = run.store.CreateItem(calendar::olAppointmentItem);
    item.AllDayEvent = true;
    item.BusyStatus = calendar::olFree;
    item.Categories = categoryText();
    item.Subject = subject;
    item.Location = locationText();
    item.ReminderSet = false;
    item.Start = startOfDay(group.date);
    item.Body = group.body.text();
    return item;
}

// Writes one group's appointment with the duplicate handling; false when the
// user answered Cancel in the prompt.
bool handleGroup(RunContext& run, DateGroup& group)
{
    run.windows.setLblUpdate(2, group.joinedDescriptions);
    const QString subject = categoryText() + QLatin1String(" : ") + group.joinedDescriptions;
    const QString filter = searchFilter(subject, locationText(), group.dateText);
    if (run.kind == RunKind::Remove) {
        removeAppointment(run, filter, groupItem(run, subject, group));
        run.windows.processEvents();
        return true;
    }
    const DuplicateResult duplicate =
        handleDuplicate(run, filter, duplicateCaption(categoryText()),
                        group.joinedDescriptions + QLatin1String(" (") + locationText() + QLatin1String(")"));
    if (duplicate.outcome == DuplicateOutcome::EndPass)
        return false;
    group.body.addCredits();
    if (duplicate.outcome == DuplicateOutcome::Write) {
        writeAppointment(run, groupItem(run, subject, group), duplicate);
        run.windows.processEvents();
    }
    return true;
}

QString queryText(RunContext& run, const QStringList& countries)
{
    return internationalQuery(run.state.SelectAllInternational, run.windows.lblHomeCaption(), countries,
                              run.state.year());
}

// The date groups of the query; CancelRequested when the user confirmed Cancel.
PassEnd runGroups(RunContext& run, const QStringList& countries)
{
    data::DataSource& dtaDates = run.windows.dtaDates();
    dtaDates.setRecordSource(queryText(run, countries));
    dtaDates.Refresh();
    const int recordTotal = countRecords(dtaDates);

    run.windows.setLblUpdate(2, QString());
    run.windows.setLblUpdate(1, categoryText());
    run.windows.setPnlUpdate(0);
    Cursor cursor(dtaDates);
    cursor.skipUndated();
    run.summary.internationalPassStarted = true;
    while (!cursor.atEnd()) {
        DateGroup group = readGroup(cursor);
        run.summary.untried = recordTotal - cursor.position();
        if (!handleGroup(run, group))
            return PassEnd::Finished;
        cursor.skipUndated();
        run.windows.setPnlUpdate(percentDone(recordTotal, cursor.position()));
        run.windows.processEvents();
        if (run.state.CancelRequested)
            return PassEnd::CancelRequested;
    }
    return PassEnd::Finished;
}

}  // namespace

PassEnd runInternationalPass(RunContext& run)
{
    run.windows.setPnlUpdate(100);
    run.state.setDuplicateAnswer(DuplicateAnswer::Yes);
    const QStringList countries = run.windows.lstDates3Entries();
    if (!countries.isEmpty() && runGroups(run, countries) == PassEnd::CancelRequested)
        return PassEnd::CancelRequested;
    run.windows.setPnlUpdate(100);
    return PassEnd::Finished;
}

}  // namespace update
