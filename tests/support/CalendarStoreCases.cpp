#include "tests/support/CalendarStoreCases.h"

#include "update/OwnAppointment.h"

#include <algorithm>

using namespace calendar;

namespace storecases {

std::string backendName(const ::testing::TestParamInfo<StoreBackend>& info) { return info.param.name; }

void CalendarStoreCases::SetUp()
{
    calendarUrl = GetParam().newCalendar(folder.path());
    store = createCalendarStore(calendarUrl);
    store->connect();
    store->GetNamespace(QStringLiteral("MAPI"));
    store->GetDefaultFolder(olFolderCalendar);
}

void CalendarStoreCases::reopenWith(const std::vector<UserObject>& objects)
{
    store->close();
    for (const UserObject& object : objects)
        GetParam().addObject(calendarUrl, object);
    store = createCalendarStore(calendarUrl);
    store->connect();
}

void CalendarStoreCases::TearDown()
{
    if (store)
        store->close();
}

TEST_P(CalendarStoreCases, FindsASavedAppointmentOnlyWhenSubjectLocationAndStartAllMatch)
{
    store->Save(appointment(QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Germany")));

    struct Case {
        const char* what;
        QString subject, location;
        QDate day;
        bool found;
    };
    const Case cases[] = {
        {"exact", QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Germany"), Day, true},
        {"case ignored", QStringLiteral("PUBLIC holiday : labour day"), QStringLiteral("GERMANY"), Day, true},
        {"other subject", QStringLiteral("Public Holiday : May Day"), QStringLiteral("Germany"), Day, false},
        {"other location", QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Austria"), Day, false},
        {"other day", QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Germany"), Day.addDays(1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store->Find(filter(c.subject, c.location, c.day)).has_value(), c.found) << c.what;
}

TEST_P(CalendarStoreCases, FindsAnAppointmentWhoseTextsHoldDoubleQuotes)
{
    const QString subject = QStringLiteral("Public Holiday : \"Quoted\" Day");
    const QString location = QStringLiteral("Land \"Nord\"");
    store->Save(appointment(subject, location));
    EXPECT_TRUE(store->Find(filter(subject, location)).has_value());
    EXPECT_FALSE(store->Find(filter(QStringLiteral("Public Holiday : Quoted Day"), location)).has_value());
}

TEST_P(CalendarStoreCases, DeletesOnlyTheFoundItemWhenTwoMatch)
{
    const QString subject = QStringLiteral("Public Holiday : Twin");
    store->Save(appointment(subject, QStringLiteral("X")));
    store->Save(appointment(subject, QStringLiteral("X")));

    const auto first = store->Find(filter(subject, QStringLiteral("X")));
    ASSERT_TRUE(first);
    store->Delete(*first);
    const auto second = store->Find(filter(subject, QStringLiteral("X")));
    ASSERT_TRUE(second) << "the other appointment stays";
    EXPECT_NE(second->id, first->id);
    store->Delete(*second);
    EXPECT_FALSE(store->Find(filter(subject, QStringLiteral("X"))));
}

TEST_P(CalendarStoreCases, AFindSeesTheSavesAndDeletesMadeEarlierInTheSameRun)
{
    const QString labour = QStringLiteral("Public Holiday : Labour Day");
    const QString nextYear = QStringLiteral("Public Holiday : Next Year");
    const QDate later(2028, 5, 1);
    EXPECT_FALSE(store->Find(filter(labour, QStringLiteral("X"))));

    store->Save(appointment(labour, QStringLiteral("X")));
    const auto saved = store->Find(filter(labour, QStringLiteral("X")));
    ASSERT_TRUE(saved) << "a Save after the first search is found";
    store->Save(appointment(nextYear, QStringLiteral("X"), later));
    EXPECT_TRUE(store->Find(filter(nextYear, QStringLiteral("X"), later))) << "a Save in a year not searched yet";
    EXPECT_FALSE(store->Find(filter(nextYear, QStringLiteral("X")))) << "on its own day only";

    store->Delete(*saved);
    EXPECT_FALSE(store->Find(filter(labour, QStringLiteral("X")))) << "a Delete is seen at once";
    store->Save(appointment(labour, QStringLiteral("X")));
    const auto again = store->Find(filter(labour, QStringLiteral("X")));
    ASSERT_TRUE(again) << "saved again after the Delete";
    EXPECT_NE(again->id, saved->id);
}

// What Remove and the duplicate rules decide on: among everything on the
// holiday's day that a search finds, only Tavelor's own appointment is the one
// an update writes, and every part of a series says it is one.
TEST_P(CalendarStoreCases, FindAllTellsTavelorsOwnAppointmentFromTheUsersLookAlikes)
{
    const QString subject = QStringLiteral("Public Holiday : Labour Day");
    const std::vector<UserObject> lookAlikes = userLookAlikes(subject);
    reopenWith(lookAlikes);
    const AppointmentItem own = appointment(subject, QStringLiteral("Germany"));
    store->Save(own);

    const std::vector<FoundItem> found = store->FindAll(filter(subject, QStringLiteral("Germany")));
    int recurring = 0;
    for (const FoundItem& item : found)
        recurring += item.fields.recurring ? 1 : 0;
    EXPECT_EQ(recurring, 2) << "the yearly series and the weekly series' exception";
    const auto written = [&](const FoundItem& item) { return update::isWrittenAppointment(item.fields, own); };
    ASSERT_EQ(std::count_if(found.begin(), found.end(), written), 1) << "only Tavelor's own";
    const FoundItem mine = *std::find_if(found.begin(), found.end(), written);
    EXPECT_TRUE(mine.fields.marked);
    EXPECT_EQ(store->Find(filter(subject, QStringLiteral("Germany")))->id, found.front().id)
        << "Find gives the first of them";

    store->Delete(mine);
    const std::vector<FoundItem> left = store->FindAll(filter(subject, QStringLiteral("Germany")));
    EXPECT_EQ(left.size(), found.size() - 1) << "every look-alike is still there";
    EXPECT_FALSE(update::writtenAmong(left, own));
}

TEST_P(CalendarStoreCases, RefusesFiltersItCannotRead)
{
    EXPECT_THROW(store->Find(QStringLiteral("[Subject] = \"open")), CalendarError);
    EXPECT_THROW(store->Find(QStringLiteral("[Colour] = \"red\"")), CalendarError);
    EXPECT_THROW(store->Find(QStringLiteral("[Start] = \"not a date\"")), CalendarError);
}

TEST_P(CalendarStoreCases, KnowsOnlyTheMapiNamespaceAndTheCalendarFolder)
{
    EXPECT_THROW(store->GetNamespace(QStringLiteral("LDAP")), ConnectionError);
    EXPECT_THROW(store->GetDefaultFolder(6), CalendarError);
}

}  // namespace storecases
