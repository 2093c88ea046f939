// The iCalendar file store as the update run uses it: what it finds, deletes
// and saves, what it leaves alone in the file, and how it fails.
#include "CalendarFiles.h"
#include "calendar/CalendarStore.h"
#include "calendar/FileAccess.h"
#include "calendar/IcsFileStore.h"
#include "platform/Settings.h"
#include "platform/ShortDate.h"
#include "platform/Version.h"
#include "platform/rtf/RtfReader.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

using namespace calendar;
using calendarfiles::eventsReadByPython;
using calendarfiles::readBytes;
using calendarfiles::writeBytes;

namespace {

// Each test writes or creates a calendar in a fresh temporary folder, drives the store through
// connect, Find, Save, Delete and close, and then judges the result from outside: by the raw
// bytes, by the folder's entries or by the events an independent Python reader finds. The
// fixture's open() makes the calls in the order the store is used, while tests about refusal call
// createCalendarStore themselves. Find already sees changes that are not yet in the file, so a
// test that checks the file first closes the store, drops it or waits for its delayed write.
const QDate NewYear(2027, 1, 1);

// Other programs' content, with LF line ends and a folded line, in the order a
// calendar program might write it.
const QByteArray Foreign =
    "BEGIN:VCALENDAR\n"
    "VERSION:2.0\n"
    "PRODID:-//Someone Else//Their Calendar//EN\n"
    "X-WR-CALNAME:Family\n"
    "BEGIN:VTIMEZONE\n"
    "TZID:Custom/Plus3\n"
    "BEGIN:STANDARD\n"
    "DTSTART:19700101T000000\n"
    "TZOFFSETFROM:+0300\n"
    "TZOFFSETTO:+0300\n"
    "END:STANDARD\n"
    "END:VTIMEZONE\n"
    "BEGIN:VTODO\n"
    "UID:todo-1\n"
    "SUMMARY:Buy presents\n"
    "END:VTODO\n"
    "BEGIN:VEVENT\n"
    "UID:dentist\n"
    "SUMMARY:Dentist\n"
    "DTSTART:20270105T093000\n"
    "X-FAMILY-COLOUR;X-SHADE=dark:teal\n"
    "NEWFANGLED-PROPERTY:kept as it is\n"
    "DESCRIPTION:A long description that goes past the seventy-five octets of o\n"
    " ne line and is folded\n"
    "END:VEVENT\n"
    "BEGIN:X-NOTEBOOK\n"
    "X-PAGE:1\n"
    "END:X-NOTEBOOK\n"
    "BEGIN:VEVENT\n"
    "UID:party\n"
    "SUMMARY:Party\n"
    "DTSTART;VALUE=DATE:20270101\n"
    "END:VEVENT\n"
    "END:VCALENDAR\n";

// Cuts out the text from the first `begin` through the nearest `end` after it, both included.
// Starting at "BEGIN:VEVENT\nUID:dentist", it stops at the dentist's END:VEVENT and not at the
// party's. Both markers must occur in the text, as the positions are not checked.
QByteArray block(const QByteArray& text, const char* begin, const char* end)
{
    // The search for `end` starts at this position, so the same end marker in an earlier component
    // is passed over.
    const qsizetype from = text.indexOf(begin);
    const qsizetype to = text.indexOf(end, from) + qstrlen(end);
    return text.mid(from, to - from);
}

// Doubles each quotation mark, as a quoted value in the filter needs: "Unity" inside a subject
// becomes ""Unity"". The text is taken by value because replace changes the string it is called
// on.
QString quoted(QString text) { return text.replace(QLatin1String("\""), QLatin1String("\"\"")); }

// The filter as the update run builds it.
QString filterFor(const QString& subject, const QString& location, const QDate& day)
{
    // All three values go in with one arg call, so a subject that itself contained %2 or %3 would
    // not be filled in again, as it would be with chained calls.
    return QStringLiteral("[Subject] = \"%1\" And [Location] = \"%2\" And [Start] = \"%3 00:00\"")
        .arg(quoted(subject), quoted(location), platform::shortDateText(day));
}

// Builds the appointment most tests save: a whole day, shown as free, with no reminder. The body
// is optional. Tests that need another status or a reminder change the returned item before saving
// it.
AppointmentItem holiday(const QString& subject, const QString& location, const QDate& day,
                        const QString& body = QString())
{
    AppointmentItem item;
    item.AllDayEvent = true;
    item.BusyStatus = olFree;
    item.Categories = QStringLiteral("Public Holiday");
    item.Subject = subject;
    // The day is carried as midnight marked UTC. For an all-day item the tests expect just this
    // date in the file, with no time beside it.
    item.Start = QDateTime(day, QTime(0, 0), Qt::UTC);
    item.Body = body;
    item.ReminderSet = false;
    item.Location = location;
    return item;
}

// GoogleTest makes a new fixture object for each test, so each gets its own folder, which
// QTemporaryDir removes afterwards. Stores are locals of the test body and therefore gone before
// the folder is.
class IcsFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default locale belongs to the whole process. Fixing it here keeps text formatted
        // with it the same on every machine, whatever the user's settings.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // An ASSERT in SetUp keeps the test body from running, so no test works on a path without
        // a folder.
        ASSERT_TRUE(folder.isValid());
        // Only the name is set; the calendar does not exist until a test or the store writes it.
        path = folder.filePath(QStringLiteral("calendar.ics"));
    }
    // Puts the C locale back, so that tests running later in the same process do not inherit the
    // one set above.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Returns a store that is ready for Find, Save and Delete. connect comes first, since it reads
    // the file and takes the lock; the namespace and folder follow, as in the update run. An
    // exception from any of these calls leaves the function and fails the test.
    std::unique_ptr<CalendarStore> open(const QString& url)
    {
        auto store = createCalendarStore(url);
        store->connect();
        store->GetNamespace(QStringLiteral("MAPI"));
        store->GetDefaultFolder(olFolderCalendar);
        return store;
    }
    std::unique_ptr<CalendarStore> open() { return open(path); }

    QStringList folderEntries() const
    {
        // Hidden entries are listed too, so that a forgotten lock or temporary file shows up even
        // if its name starts with a dot.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    QString path;
};

TEST_F(IcsFileStoreTest, CreatesTheDefaultCalendarWithItsFolderAndStoresAnAllDayHoliday)
{
    // Moves the user's data directory into the temporary folder before the store is created, so
    // the default calendar lands there and not among the real user's files. The "data" folder does
    // not exist yet, which leaves its creation to the store.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    auto store = open(QString());
    store->Save(holiday(QStringLiteral("Public Holiday : New Year's Day"), QStringLiteral("Germany"), NewYear,
                        QStringLiteral("Added by Tavelor")));
    store->close();

    const QString file = platform::defaultCalendarPath();
    const QByteArray text = readBytes(file);
    // Put together from the version constants, so that a new program version does not break the
    // test.
    const QString prodId = QStringLiteral("PRODID:-//Tavelor//Tavelor %1.%2.%3//EN")
                               .arg(platform::VersionMajor)
                               .arg(platform::VersionMinor)
                               .arg(platform::VersionRevision);
    EXPECT_TRUE(text.contains(prodId.toUtf8())) << text.toStdString();
    EXPECT_TRUE(text.contains("VERSION:2.0"));
    const QJsonArray events = eventsReadByPython(file);
    ASSERT_EQ(events.size(), 1);
    const QJsonObject event = events[0].toObject();
    EXPECT_EQ(event["summary"].toString(), QStringLiteral("Public Holiday : New Year's Day"));
    EXPECT_EQ(event["location"].toString(), QStringLiteral("Germany"));
    EXPECT_EQ(event["start"].toString(), QStringLiteral("2027-01-01"));
    EXPECT_TRUE(event["startIsDate"].toBool());
    // The end of an all-day event in iCalendar is exclusive: a holiday on 1 January alone ends on
    // 2 January.
    EXPECT_EQ(event["end"].toString(), QStringLiteral("2027-01-02"));
    EXPECT_EQ(event["transp"].toString(), QStringLiteral("TRANSPARENT"));
    EXPECT_EQ(event["categories"].toArray(), QJsonArray({QStringLiteral("Public Holiday")}));
    EXPECT_EQ(event["alarms"].toInt(), 0);
    EXPECT_EQ(event["description"].toString(), QStringLiteral("Added by Tavelor"));
    // A plain body is stored as the description only; the RTF test below expects the extra
    // property for a body that is RTF.
    EXPECT_TRUE(event["rtf"].isNull());
    EXPECT_FALSE(event["uid"].toString().isEmpty());
}

TEST_F(IcsFileStoreTest, StoresAnRtfBodyAsReadableTextWithTheRtfAndHtmlBesideIt)
{
    // The text holds a comma, quotation marks and a semicolon, and the RTF is full of backslashes,
    // all of which must survive iCalendar's escaping. The \'e9 codes are é in code page 1252, so
    // that word reads "été".
    const QString body = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
        "{\\colortbl ;\\red0\\green128\\blue128;}\\viewkind4\\uc1"
        "\\pard\\tx568\\cf1\\b\\f0\\fs18 Christmas Day, \"25th\"; \\'e9t\\'e9\\par"
        "\\pard\\cf0\\b0\\tab Germany\\par\\pard\\cf0\\b0\\tab Austria\\par}");
    AppointmentItem item = holiday(QStringLiteral("International Public Holiday : Christmas Day"),
                                   QStringLiteral("International"), QDate(2027, 12, 25), body);
    // Unlike the free status set by holiday(), this one must come out as OPAQUE, and the reminder
    // switched on next must give exactly one alarm.
    item.BusyStatus = 2;
    item.ReminderSet = true;
    auto store = open();
    store->Save(item);
    store->close();

    const QJsonArray events = eventsReadByPython(path);
    ASSERT_EQ(events.size(), 1);
    const QJsonObject event = events[0].toObject();
    // The expected text and HTML come from the program's own RTF functions, so what is tested is
    // that their results are stored and read back whole, not the conversion itself.
    EXPECT_EQ(event["description"].toString(), rtf::toPlainText(body));
    EXPECT_EQ(event["rtf"].toString(), body);
    EXPECT_EQ(event["html"].toString(), rtf::toHtml(body));
    EXPECT_EQ(event["htmlType"].toString(), QStringLiteral("text/html"));
    EXPECT_EQ(event["transp"].toString(), QStringLiteral("OPAQUE"));
    EXPECT_EQ(event["alarms"].toInt(), 1);
}

TEST_F(IcsFileStoreTest, FindsOnlyWhereSubjectLocationAndStartAllMatch)
{
    writeBytes(path, Foreign);
    auto store = open();
    // Collects the characters that either the filter or the file has to escape: quotation marks, a
    // comma, a semicolon and a backslash.
    const QString quotedSubject = QStringLiteral("Public Holiday : \"Unity\" Day, the 3rd; \\ too");
    store->Save(holiday(QStringLiteral("Public Holiday : New Year's Day"), QStringLiteral("Germany"), NewYear));
    store->Save(holiday(quotedSubject, QStringLiteral("Germany"), QDate(2027, 10, 3)));

    // The rows show the rule one step at a time: case does not matter, the subject must match in
    // full ("New Year" does not find "New Year's Day"), and another location or day is no match.
    // Party has no LOCATION line and is found with an empty one; its date-only start counts as
    // 00:00.
    struct Case {
        QString subject;
        QString location;
        QDate day;
        bool found;
    } cases[] = {
        {QStringLiteral("Public Holiday : New Year's Day"), QStringLiteral("Germany"), NewYear, true},
        {QStringLiteral("PUBLIC HOLIDAY : new year's day"), QStringLiteral("gErMaNy"), NewYear, true},
        {QStringLiteral("Public Holiday : New Year's Day"), QStringLiteral("Austria"), NewYear, false},
        {QStringLiteral("Public Holiday : New Year"), QStringLiteral("Germany"), NewYear, false},
        {QStringLiteral("Public Holiday : New Year's Day"), QStringLiteral("Germany"), NewYear.addDays(1), false},
        {quotedSubject, QStringLiteral("Germany"), QDate(2027, 10, 3), true},
        {QStringLiteral("Party"), QString(), NewYear, true},
        {QStringLiteral("Dentist"), QString(), QDate(2027, 1, 5), false},  // starts at 09:30
    };
    for (const Case& c : cases) {
        // The filter is printed on failure, since has_value alone would not tell which row went
        // wrong.
        EXPECT_EQ(store->Find(filterFor(c.subject, c.location, c.day)).has_value(), c.found)
            << filterFor(c.subject, c.location, c.day).toStdString();
    }
    store->close();

    // The first store may answer from memory. A second one has to read the escaped subject back
    // from the file.
    auto reopened = open();
    EXPECT_TRUE(reopened->Find(filterFor(quotedSubject, QStringLiteral("Germany"), QDate(2027, 10, 3))).has_value());
}

TEST_F(IcsFileStoreTest, FindsZonedAndUtcStartsAtTheWallClockTimeTheyShowHere)
{
    // The test runs with TZ=Europe/Berlin: all four start at local midnight.
    writeBytes(path, Foreign.left(Foreign.indexOf("END:VCALENDAR")) +
                         "BEGIN:VEVENT\nUID:utc\nSUMMARY:Utc\nDTSTART:20261231T230000Z\nEND:VEVENT\n"
                         "BEGIN:VEVENT\nUID:berlin\nSUMMARY:Berlin\nDTSTART;TZID=Europe/Berlin:20270101T000000\n"
                         "END:VEVENT\n"
                         "BEGIN:VEVENT\nUID:plus3\nSUMMARY:Plus3\nDTSTART;TZID=Custom/Plus3:20270101T020000\n"
                         "END:VEVENT\n"
                         "BEGIN:VEVENT\nUID:floating\nSUMMARY:Floating\nDTSTART:20270101T000000\nEND:VEVENT\n"
                         "END:VCALENDAR\n");
    // Berlin is one hour ahead of UTC in winter: 23:00Z on 31 December is 00:00 on 1 January.
    // Custom/Plus3 is three hours ahead, so its 02:00 is the same instant; that zone is defined
    // only by the VTIMEZONE in Foreign, which is why the events are added to that text.
    auto store = open();
    for (const char* subject : {"Utc", "Berlin", "Plus3", "Floating"}) {
        const auto found = store->Find(filterFor(QString::fromLatin1(subject), QString(), NewYear));
        EXPECT_TRUE(found.has_value()) << subject;
    }
    // The UTC event has 31 December in the file, but a search for that day must not find it,
    // because the local start counts.
    EXPECT_FALSE(store->Find(filterFor(QStringLiteral("Utc"), QString(), NewYear.addDays(-1))).has_value());
}

TEST_F(IcsFileStoreTest, ReturnsTheFirstOfTwoMatchesAndDeletesOnlyThatOne)
{
    // The twins differ in nothing but the UID, so the filter cannot tell them apart and only file
    // order and id can. Here %1 is just a marker for QByteArray::replace, which works on a copy
    // each time.
    const QByteArray twin = "BEGIN:VEVENT\nUID:%1\nSUMMARY:Public Holiday : New Year's Day\nLOCATION:Germany\n"
                            "DTSTART;VALUE=DATE:20270101\nEND:VEVENT\n";
    const QByteArray first = QByteArray(twin).replace("%1", "first");
    const QByteArray second = QByteArray(twin).replace("%1", "second");
    writeBytes(path, Foreign.left(Foreign.indexOf("END:VCALENDAR")) + first + second + "END:VCALENDAR\n");
    const QString filter = filterFor(QStringLiteral("Public Holiday : New Year's Day"), QStringLiteral("Germany"), NewYear);

    auto store = open();
    const auto found = store->Find(filter);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, QStringLiteral("first"));
    // Deletes by the id of the found item. If subject and start decided instead, the second twin
    // would go as well.
    store->Delete(*found);
    const auto next = store->Find(filter);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->id, QStringLiteral("second"));
    // The item is stale by now. Deleting it again must be an error and must not fall back on the
    // remaining twin.
    EXPECT_THROW(store->Delete(*found), CalendarError);
    store->close();

    const QByteArray text = readBytes(path);
    EXPECT_FALSE(text.contains("UID:first"));
    EXPECT_TRUE(text.contains(second));
    // Dentist, party and the second twin remain; the VTODO in Foreign is not an event and is not
    // counted.
    EXPECT_EQ(eventsReadByPython(path).size(), 3);
}

TEST_F(IcsFileStoreTest, SeesWhatItSavedAndNoLongerWhatItDeletedInTheSameRun)
{
    auto store = open();
    const QString filter = filterFor(QStringLiteral("Public Holiday : Easter Monday"), QStringLiteral("Ireland"),
                                     QDate(2027, 3, 29));
    // The calendar file does not exist yet, and a search then simply finds nothing.
    EXPECT_FALSE(store->Find(filter).has_value());
    store->Save(holiday(QStringLiteral("Public Holiday : Easter Monday"), QStringLiteral("Ireland"), QDate(2027, 3, 29)));
    const auto first = store->Find(filter);
    ASSERT_TRUE(first.has_value());
    // Saving an equal appointment again adds a second entry with an id of its own. The store does
    // not replace duplicates; the caller has to find and delete the old one.
    store->Save(holiday(QStringLiteral("Public Holiday : Easter Monday"), QStringLiteral("Ireland"), QDate(2027, 3, 29)));
    // Removes the older entry after the newer one was saved, so the next Find must return the
    // newer one.
    store->Delete(*first);
    const auto second = store->Find(filter);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(second->id, first->id);
    store->Delete(*second);
    EXPECT_FALSE(store->Find(filter).has_value());
    store->close();
    EXPECT_EQ(eventsReadByPython(path).size(), 0);
}

TEST_F(IcsFileStoreTest, KeepsEverythingItDidNotWriteByteForByte)
{
    writeBytes(path, Foreign);
    auto store = open();
    const auto party = store->Find(filterFor(QStringLiteral("Party"), QString(), NewYear));
    ASSERT_TRUE(party.has_value());
    // A deletion and an addition in one run make the store cut from the file and add to it, with
    // the foreign components lying in between.
    store->Delete(*party);
    store->Save(holiday(QStringLiteral("Public Holiday : New Year's Day"), QStringLiteral("Germany"), NewYear));
    store->close();

    const QByteArray text = readBytes(path);
    EXPECT_TRUE(text.startsWith(Foreign.left(Foreign.indexOf("BEGIN:VTIMEZONE"))));
    // The dentist's marker includes the UID line, because BEGIN:VEVENT alone would also fit the
    // party. That block holds the folded line and the unknown properties, which parsing and
    // writing anew could easily change.
    for (const auto& [begin, end] : {std::pair{"BEGIN:VTIMEZONE", "END:VTIMEZONE\n"},
                                     std::pair{"BEGIN:VTODO", "END:VTODO\n"},
                                     std::pair{"BEGIN:VEVENT\nUID:dentist", "END:VEVENT\n"},
                                     std::pair{"BEGIN:X-NOTEBOOK", "END:X-NOTEBOOK\n"}})
        EXPECT_TRUE(text.contains(block(Foreign, begin, end))) << begin;
    EXPECT_FALSE(text.contains("UID:party"));
    const QJsonArray events = eventsReadByPython(path);
    ASSERT_EQ(events.size(), 2);
    // The dentist keeps its place and the new event comes after it, so saved events follow those
    // already there.
    EXPECT_EQ(events[1].toObject()["summary"].toString(), QStringLiteral("Public Holiday : New Year's Day"));
}

TEST_F(IcsFileStoreTest, ReadsAndKeepsAByteOrderMarkAtTheStart)
{
    // These three bytes are the UTF-8 byte order mark. Taken as part of the first line, they would
    // keep BEGIN:VCALENDAR from being recognised.
    writeBytes(path, "\xEF\xBB\xBF" + Foreign);
    auto store = open();
    EXPECT_TRUE(store->Find(filterFor(QStringLiteral("Party"), QString(), NewYear)).has_value());
    store->Save(holiday(QStringLiteral("Public Holiday : New Year's Day"), QStringLiteral("Germany"), NewYear));
    store->close();
    // Everything up to the closing line must be unchanged, so the new event can only have been put
    // directly before END:VCALENDAR.
    EXPECT_TRUE(readBytes(path).startsWith("\xEF\xBB\xBF" + Foreign.left(Foreign.indexOf("END:VCALENDAR"))));
    auto reopened = open();
    EXPECT_TRUE(reopened->Find(filterFor(QStringLiteral("Public Holiday : New Year's Day"), QStringLiteral("Germany"),
                                         NewYear))
                    .has_value());
}

TEST_F(IcsFileStoreTest, RefusesAFileThatIsNotICalendarAndLeavesItAsItWas)
{
    // Each text is wrong in its own way: no calendar at all, a missing end, an END of another
    // component, a bad date, a line without a colon, two calendars, an event outside a calendar,
    // and control bytes. The last holds a NUL, so it needs an explicit length.
    const QByteArray broken[] = {
        "This is a shopping list.\n",
        "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:1\nEND:VEVENT\n",
        "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:1\nEND:VTODO\nEND:VCALENDAR\n",
        "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:1\nDTSTART:tomorrow\nEND:VEVENT\nEND:VCALENDAR\n",
        "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:1\njust some words\nEND:VEVENT\nEND:VCALENDAR\n",
        "BEGIN:VCALENDAR\nEND:VCALENDAR\nBEGIN:VCALENDAR\nEND:VCALENDAR\n",
        "BEGIN:VEVENT\nUID:1\nEND:VEVENT\n",
        QByteArray("BEGIN:VCALENDAR\n\x00\x01\x02\nEND:VCALENDAR\n", 35),
    };
    for (const QByteArray& bytes : broken) {
        writeBytes(path, bytes);
        // Created without open(), whose connect would throw outside the try block.
        auto store = createCalendarStore(path);
        try {
            store->connect();
            ADD_FAILURE() << "accepted: " << bytes.toStdString();
        } catch (const ConnectionError& e) {
            EXPECT_NE(std::string(e.what()).find(path.toStdString()), std::string::npos) << e.what();
        }
        // A caller that ignores the failed connect must not be able to save, or the unreadable
        // file would be replaced by a new calendar.
        EXPECT_THROW(store->Save(holiday(QStringLiteral("x"), QStringLiteral("y"), NewYear)), CalendarError);
        store->close();
        // Destroying a store can write too, as the dropped store in a later test shows, so the
        // bytes are compared only after it is gone.
        store.reset();
        EXPECT_EQ(readBytes(path), bytes);
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("calendar.ics")});  // and no lock file
    }
}

TEST_F(IcsFileStoreTest, RefusesASecondWriterWhileTheFirstHoldsTheCalendar)
{
    const QString lockFile = path + QStringLiteral(".lock");
    // The lock is taken on connecting, not on the first save, so the file lies beside the calendar
    // as soon as this returns.
    auto first = open();
    EXPECT_TRUE(QFileInfo::exists(lockFile));
    auto second = createCalendarStore(path);
    try {
        second->connect();
        ADD_FAILURE() << "a second writer was let in";
    } catch (const ConnectionError& e) {
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(QFileInfo::exists(lockFile));  // the refused writer leaves the first one's lock alone
    first->close();
    EXPECT_FALSE(QFileInfo::exists(lockFile));
    // The refused store object is still usable: once the first writer has closed, the same object
    // connects.
    EXPECT_NO_THROW(second->connect());
    second->close();
    EXPECT_EQ(folderEntries(), QStringList());  // nothing was saved, so no calendar either
}

// Each holder removes the lock file before it lets go of the lock; a program
// that opened the old file meanwhile must not count as holding the lock.
TEST(FileLockTest, LetsOneHolderInAtATimeWhileHoldersRemoveTheLockFile)
{
    QTemporaryDir folder;
    const QString calendarFile = folder.filePath(QStringLiteral("calendar.ics"));
    // `inside` is the number of threads that hold the lock right now, `overlaps` counts entries
    // made while another was inside, and `held` counts successful locks. They are atomic because
    // four threads change them.
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> held{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                try {
                    // Throws when another thread has the lock, so many of the 4 x 5000 attempts
                    // may end in the catch below. Otherwise the lock is held to the end of the try
                    // block.
                    FileLock lock(calendarFile);
                    // fetch_add returns the value before the addition: 0 for a thread that is
                    // alone, 1 or more if another holder is still inside.
                    if (inside.fetch_add(1) != 0)
                        ++overlaps;
                    ++held;
                    // Gives the other threads a chance to run while the lock is held, which makes
                    // a faulty overlap more likely to show.
                    std::this_thread::yield();
                    // Must come before the lock is released at the end of the block; otherwise the
                    // next holder could still see 1 and be counted as an overlap.
                    inside.fetch_sub(1);
                } catch (const ConnectionError&) {
                    // Another thread holds it: the ordinary "in use" refusal.
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(overlaps.load(), 0);
    // Without a single successful lock, zero overlaps would prove nothing.
    EXPECT_GT(held.load(), 0);
    EXPECT_FALSE(QFileInfo::exists(calendarFile + QStringLiteral(".lock")));
}

TEST_F(IcsFileStoreTest, KeepsAnUnbrokenPrefixOfTheSavesWhenKilledMidRun)
{
    writeBytes(path, Foreign);
    QProcess saver;
    // Runs the saving in a process of its own, since only a separate process can be killed without
    // ending the test. It prints one line for each save.
    saver.start(QStringLiteral(SAVE_LOOP_PROGRAM), {path});
    ASSERT_TRUE(saver.waitForStarted());
    // Kill it once the file has been rewritten at least once and more saves follow.
    int linesAfterWrite = 0;
    // Goes on until some 300 saves were reported after the first rewrite, or until nothing arrives
    // for 30 seconds.
    while (linesAfterWrite < 300 && saver.waitForReadyRead(30000)) {
        const int lines = saver.readAll().count('\n');
        // A size other than that of Foreign shows that the file was rewritten. From then on lines
        // are counted without looking again, so the kill comes amid further saves.
        if (linesAfterWrite > 0 || QFileInfo(path).size() != Foreign.size())
            linesAfterWrite += lines;
    }
    // Fails if the saver ended or stalled before it changed the file, and shows what it wrote to
    // standard error.
    ASSERT_GT(linesAfterWrite, 0) << saver.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(saver.processId()), SIGKILL);
    // The system frees a process's locks when it ends, so the store below may be opened only after
    // that.
    saver.waitForFinished();

    const QJsonArray events = eventsReadByPython(path);
    // More than the two events of Foreign, so at least one save reached the disk.
    ASSERT_GT(events.size(), 2);
    EXPECT_EQ(events[0].toObject()["summary"].toString(), QStringLiteral("Dentist"));
    EXPECT_EQ(events[1].toObject()["summary"].toString(), QStringLiteral("Party"));
    // Event 2 must be "Save 0", event 3 "Save 1" and so on. The latest saves may be lost, but none
    // may be missing in the middle and the file must not be cut short.
    for (qsizetype i = 2; i < events.size(); ++i)
        ASSERT_EQ(events[i].toObject()["summary"].toString(), QStringLiteral("Save %1").arg(i - 2));

    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".lock")));  // left by the dead writer
    auto store = open();  // and no longer locked
    // SaveLoop puts save 0 on 1 January 2027 at the location "Loop", which this filter asks for.
    EXPECT_TRUE(store->Find(filterFor(QStringLiteral("Save 0"), QStringLiteral("Loop"), NewYear)).has_value());
    store->close();
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("calendar.ics")});  // no temporary file, no lock file
}

TEST_F(IcsFileStoreTest, HasEverythingOnDiskAfterCloseAndClosesOnlyOnce)
{
    auto store = open();
    // Fifty saves on consecutive days, 1 January to 19 February, made without a pause.
    for (int day = 0; day < 50; ++day)
        store->Save(holiday(QStringLiteral("Day %1").arg(day), QStringLiteral("Here"), NewYear.addDays(day)));
    store->close();
    EXPECT_EQ(eventsReadByPython(path).size(), 50);
    const QByteArray written = readBytes(path);
    EXPECT_NO_THROW(store->close());
    // A closed store refuses to search as well as to save, instead of answering from what it still
    // remembers.
    EXPECT_THROW(store->Find(filterFor(QStringLiteral("Day 1"), QStringLiteral("Here"), NewYear)), CalendarError);
    EXPECT_THROW(store->Save(holiday(QStringLiteral("Late"), QStringLiteral("Here"), NewYear)), CalendarError);
    // The refused save and the second close must not have touched the file.
    EXPECT_EQ(readBytes(path), written);

    auto dropped = open();
    dropped->Save(holiday(QStringLiteral("Saved before the store was dropped"), QStringLiteral("Here"), NewYear));
    // Dropping a store without close must still write its changes: the 50 events from before and
    // this one make 51.
    dropped.reset();
    EXPECT_EQ(eventsReadByPython(path).size(), 51);
}

TEST_F(IcsFileStoreTest, WritesASaveWithinAboutASecondWhileTheProgramWaits)
{
    auto store = open();
    store->Save(holiday(QStringLiteral("Waiting for the user"), QStringLiteral("Here"), NewYear));
    // qWaitFor runs the event loop, which the delayed write needs, as no further call reaches the
    // store. The ten seconds are only an upper limit for slow machines; the wait ends once the
    // text is in the file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readBytes(path).contains("Waiting for the user"); }, 10000));
    store->close();
}

// A change that is due is written by the next change or by close, never as a
// side effect of asking for the folder or searching.
TEST_F(IcsFileStoreTest, WritesOnlyWhenSavingDeletingOrClosing)
{
    writeBytes(path, Foreign);
    // With no interval every save is due at once; no event loop runs that could write meanwhile.
    auto store = std::make_unique<IcsFileStore>(path, std::chrono::milliseconds(0));
    // Connects the directly built store, which was made without createCalendarStore because that
    // takes no write interval.
    store->connect();
    store->Save(holiday(QStringLiteral("Due"), QStringLiteral("Here"), NewYear));
    store->GetNamespace(QStringLiteral("MAPI"));
    store->GetDefaultFolder(olFolderCalendar);
    // The saved item is found although it is not in the file yet, so searching covers pending
    // changes.
    const auto found = store->Find(filterFor(QStringLiteral("Due"), QStringLiteral("Here"), NewYear));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(readBytes(path), Foreign);

    // Writes the save that was already due and then keeps its own change pending. This is why the
    // event appears in the file just after it was deleted, until close writes the deletion.
    store->Delete(*found);
    EXPECT_TRUE(readBytes(path).contains("SUMMARY:Due"));  // the due Save, written before the Delete
    store->close();
    EXPECT_FALSE(readBytes(path).contains("SUMMARY:Due"));
}

TEST_F(IcsFileStoreTest, ReportsAFailedWriteNamingTheFile)
{
    // The calendar gets a subfolder, so that its whole folder can vanish while the fixture's own
    // remains.
    const QString removable = folder.filePath(QStringLiteral("removable"));
    const QString file = removable + QStringLiteral("/calendar.ics");
    auto store = open(file);
    // Raises no error, as the change is only noted here. The failure comes out at close.
    store->Save(holiday(QStringLiteral("Cannot be written"), QStringLiteral("Here"), NewYear));
    ASSERT_TRUE(QDir(removable).removeRecursively());  // as when a removable drive goes away
    try {
        store->close();
        ADD_FAILURE() << "the failed write went unreported";
    } catch (const CalendarError& e) {
        EXPECT_NE(std::string(e.what()).find(file.toStdString()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("could not be written"), std::string::npos) << e.what();
    }
    // The failure is reported once. Closing again neither throws nor tries the write anew.
    EXPECT_NO_THROW(store->close());
}

TEST_F(IcsFileStoreTest, KeepsWhatAnotherProgramWroteMeanwhileAndSaysSo)
{
    auto store = open();
    store->Save(holiday(QStringLiteral("Ours"), QStringLiteral("Here"), NewYear));
    // The store's own change is still pending here, so at close it meets a file that it neither
    // read nor wrote.
    writeBytes(path, Foreign);  // a program that ignores the lock
    try {
        store->close();
        ADD_FAILURE() << "the other program's file was overwritten";
    } catch (const CalendarError& e) {
        EXPECT_NE(std::string(e.what()).find("changed by another program"), std::string::npos) << e.what();
    }
    // The other program's content wins: "Ours" is given up with an error rather than written over
    // it.
    EXPECT_EQ(readBytes(path), Foreign);
}

TEST_F(IcsFileStoreTest, OffersOnlyTheMapiNamespaceTheCalendarFolderAndAppointments)
{
    // Created without open(), which would already have chosen the namespace and folder.
    auto store = createCalendarStore(path);
    store->connect();
    // A wrong namespace is refused with a ConnectionError but does not spoil the connection, since
    // the right one is accepted next.
    EXPECT_THROW(store->GetNamespace(QStringLiteral("Other")), ConnectionError);
    EXPECT_NO_THROW(store->GetNamespace(QStringLiteral("MAPI")));
    EXPECT_THROW(store->GetDefaultFolder(6), CalendarError);
    EXPECT_THROW(store->CreateItem(2), CalendarError);
    // Only filters of the form filterFor builds are understood. Anything else is an error and not
    // an empty result, which a caller would take for "no such appointment".
    EXPECT_THROW(store->Find(QStringLiteral("[Body] = \"x\"")), CalendarError);
}

TEST_F(IcsFileStoreTest, ChoosesTheBackendByTheCalendarUrl)
{
    const QString spaced = folder.filePath(QStringLiteral("my calendar.ics"));
    // Three spellings of a local file: a plain file URL, one with an upper-case scheme and the
    // host localhost, and one whose space is encoded as %20. The path starts with a slash, so it
    // can follow the host directly.
    const QString urls[] = {QUrl::fromLocalFile(path).toString(), QStringLiteral("FILE://localhost") + path,
                            QUrl::fromLocalFile(spaced).toString(QUrl::FullyEncoded)};
    for (int i = 0; i < int(std::size(urls)); ++i) {
        auto byUrl = open(urls[i]);
        byUrl->Save(holiday(QStringLiteral("Through URL %1").arg(i), QStringLiteral("Here"), NewYear));
        byUrl->close();
        // Only the last URL names the file with the space. The first two lead to the same
        // calendar, so the second opens what the first one wrote.
        const QByteArray written = readBytes(urls[i].contains(QLatin1String("%20")) ? spaced : path);
        EXPECT_TRUE(written.contains(QStringLiteral("Through URL %1").arg(i).toUtf8())) << urls[i].toStdString();
    }

    auto server = createCalendarStore(QStringLiteral("https://calendar.example/user/holidays/"));
    // Creating the server store succeeds; only connecting fails. Names under .example are reserved
    // and belong to no real server.
    EXPECT_THROW(server->connect(), ConnectionError);
}

}  // namespace
