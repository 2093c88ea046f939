// The query texts and the search filter, character for character.
#include <gtest/gtest.h>

#include "update/Queries.h"

namespace {

using namespace update;

const QString In2028 = QStringLiteral("((Dates.Date) >= #1/1/2028# And (Dates.Date) < #1/1/2029#)");

TEST(Queries, HomeQuerySelectsTheHomeCountryInTheYearByDate)
{
    EXPECT_EQ(homeQuery(QStringLiteral("France"), 2028),
              QStringLiteral("SELECT Dates.* FROM Dates WHERE Dates.Country = 'France' AND ") + In2028 +
                  QStringLiteral(" ORDER BY Dates.Date;"));
    EXPECT_EQ(yearCriterion(1999), QStringLiteral("((Dates.Date) >= #1/1/1999# And (Dates.Date) < #1/1/2000#)"));
}

TEST(Queries, InternationalQueryTakesTheFormOfTheChoice)
{
    struct Case {
        bool selectAll;
        QStringList countries;
        QString expected;
    };
    const Case cases[] = {
        {true, {"Spain"},
         "SELECT Dates.* FROM Dates WHERE(((Dates.Country) <> 'France') AND " + In2028 +
             ") ORDER BY Dates.Date, Dates.Description, Dates.Country;"},
        {false, {"Spain"},
         "SELECT Dates.* FROM Dates WHERE(((Dates.Country) = 'Spain') AND " + In2028 + ") ORDER BY Dates.Date;"},
        // The countries' alternatives are one condition, and the year holds for each of them.
        {false, {"Chile", "Japan", "Spain"},
         "SELECT Dates.* FROM Dates WHERE (((Dates.Country) = 'Chile') OR ((Dates.Country) = 'Japan') OR "
         "((Dates.Country) = 'Spain')) AND " + In2028 + " ORDER BY Dates.Date, Dates.Description, Dates.Country;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(internationalQuery(c.selectAll, QStringLiteral("France"), c.countries, 2028), c.expected);
}

TEST(Queries, ApostropheInACountryIsDoubledInsideItsQuotes)
{
    EXPECT_EQ(homeQuery(QStringLiteral("Côte d'Ivoire"), 2028),
              QStringLiteral("SELECT Dates.* FROM Dates WHERE Dates.Country = 'Côte d''Ivoire' AND ") + In2028 +
                  QStringLiteral(" ORDER BY Dates.Date;"));
    EXPECT_EQ(internationalQuery(false, QString(), {QStringLiteral("a'b"), QStringLiteral("'")}, 2028),
              QStringLiteral("SELECT Dates.* FROM Dates WHERE (((Dates.Country) = 'a''b') OR ((Dates.Country) = "
                             "'''')) AND ") + In2028 + QStringLiteral(" ORDER BY Dates.Date, Dates.Description, Dates.Country;"));
    EXPECT_EQ(internationalQuery(true, QStringLiteral("x' OR 'a'='a"), {QStringLiteral("y")}, 2028),
              QStringLiteral("SELECT Dates.* FROM Dates WHERE(((Dates.Country) <> 'x'' OR ''a''=''a') AND ") + In2028 +
                  QStringLiteral(") ORDER BY Dates.Date, Dates.Description, Dates.Country;"));
}

TEST(Queries, SearchFilterMatchesSubjectLocationAndMidnight)
{
    EXPECT_EQ(searchFilter(QStringLiteral("Public Holiday : Easter"), QStringLiteral("France"),
                           QStringLiteral("05/04/2027")),
              QStringLiteral("[Subject] = \"Public Holiday : Easter\" And [Location] = \"France\" And [Start] = "
                             "\"05/04/2027 00:00\""));
    EXPECT_EQ(searchFilter(QStringLiteral("Say \"hi\""), QStringLiteral("\""), QStringLiteral("1/2/27")),
              QStringLiteral("[Subject] = \"Say \"\"hi\"\"\" And [Location] = \"\"\"\" And [Start] = \"1/2/27 00:00\""));
}

}  // namespace
