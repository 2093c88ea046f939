#include "update/Queries.h"

namespace update {

namespace {

QString filterText(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString countryCriteria(const QStringList& countries)
{
    QString criteria;
    for (qsizetype i = 0; i < countries.size(); ++i) {
        criteria += QLatin1String("((Dates.Country) = ") + sqlText(countries[i]) + QLatin1String(")");
        if (i != countries.size() - 1)
            criteria += QLatin1String(" OR ");
    }
    return criteria;
}

}  // namespace

QString sqlText(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString yearCriterion(int year)
{
    return QStringLiteral("((Dates.Date) >= #1/1/%1# And (Dates.Date) < #1/1/%2#)").arg(year).arg(year + 1);
}

QString homeQuery(const QString& homeCountry, int year)
{
    return QLatin1String("SELECT Dates.*") + QLatin1String(" FROM Dates") + QLatin1String(" WHERE Dates.Country = ")
        + sqlText(homeCountry) + QLatin1String(" AND ") + yearCriterion(year) + QLatin1String(" ORDER BY Dates.Date;");
}

QString internationalQuery(bool selectAll, const QString& homeCountry, const QStringList& countries, int year)
{
    const QString select = QLatin1String("SELECT Dates.*") + QLatin1String(" FROM Dates");
    const QString inYear = QLatin1String(" AND ") + yearCriterion(year);
    const QString byDateDescriptionCountry = QLatin1String(" ORDER BY Dates.Date, Dates.Description, Dates.Country;");
    if (selectAll)
        return select + QLatin1String(" WHERE(((Dates.Country) <> ") + sqlText(homeCountry) + QLatin1String(")")
            + inYear + QLatin1String(")") + byDateDescriptionCountry;
    if (countries.size() == 1)
        return select + QLatin1String(" WHERE(((Dates.Country) = ") + sqlText(countries.first()) + QLatin1String(")")
            + inYear + QLatin1String(")") + QLatin1String(" ORDER BY Dates.Date;");
    return select + QLatin1String(" WHERE (") + countryCriteria(countries) + QLatin1String(")") + inYear
        + byDateDescriptionCountry;
}

QString searchFilter(const QString& subject, const QString& location, const QString& dateText)
{
    return QLatin1String("[Subject] = ") + filterText(subject) + QLatin1String(" And [Location] = ")
        + filterText(location) + QLatin1String(" And [Start] = ") + filterText(dateText + QLatin1String(" 00:00"));
}

}  // namespace update
