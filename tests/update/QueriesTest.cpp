// The query texts and the search filter, character for character.
#include <gtest/gtest.h>

#include "update/Queries.h"

namespace {

using namespace update;

TEST(Queries, HomeQuerySelectsTheHomeCountryByDate)
{
    EXPECT_EQ(homeQuery(QStringLiteral("France")),
              QStringLiteral("SELECT Dates.* FROM Dates WHERE Dates.Country = 'France' ORDER BY Dates.Date;"));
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
         "SELECT Dates.* FROM Dates WHERE(((Dates.Country) <> 'France')) ORDER BY Dates.Date, Dates.Description, "
         "Dates.Country;"},
        {false, {"Spain"}, "SELECT Dates.* FROM Dates WHERE(((Dates.Country) = 'Spain')) ORDER BY Dates.Date;"},
        {false, {"Chile", "Japan", "Spain"},
         "SELECT Dates.* FROM Dates WHERE (((Dates.Country) = 'Chile') OR ((Dates.Country) = 'Japan') OR "
         "((Dates.Country) = 'Spain')) ORDER BY Dates.Date, Dates.Description, Dates.Country;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(internationalQuery(c.selectAll, QStringLiteral("France"), c.countries), c.expected);
}

TEST(Queries, ApostropheInACountryIsDoubledInsideItsQuotes)
{
    EXPECT_EQ(homeQuery(QStringLiteral("Côte d'Ivoire")),
              QStringLiteral("SELECT Dates.* FROM Dates WHERE Dates.Country = 'Côte d''Ivoire' ORDER BY Dates.Date;"));
    EXPECT_EQ(internationalQuery(false, QString(), {QStringLiteral("a'b"), QStringLiteral("'")}),
              QStringLiteral("SELECT Dates.* FROM Dates WHERE (((Dates.Country) = 'a''b') OR ((Dates.Country) = "
                             "'''')) ORDER BY Dates.Date, Dates.Description, Dates.Country;"));
    EXPECT_EQ(internationalQuery(true, QStringLiteral("x' OR 'a'='a"), {QStringLiteral("y")}),
              QStringLiteral("SELECT Dates.* FROM Dates WHERE(((Dates.Country) <> 'x'' OR ''a''=''a')) ORDER BY "
                             "Dates.Date, Dates.Description, Dates.Country;"));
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
