// The query texts the update run gives dtaDates and the filter it gives the
// calendar's Find. Values from the database are quoted so that they stay
// values: an apostrophe in a country is doubled inside the query's quotes, a
// double quote in a subject or location is doubled inside the filter's. Every
// holiday query takes the holidays of one year only, the one the user chose.
#pragma once

#include <QString>
#include <QStringList>

namespace update {

// 'text' with every apostrophe doubled.
QString sqlText(const QString& text);

// The condition that keeps the days of `year`:
// ((Dates.Date) >= #1/1/<year># And (Dates.Date) < #1/1/<year + 1>#)
QString yearCriterion(int year);

// All holidays of the home country in `year`, by date.
QString homeQuery(const QString& homeCountry, int year);

// The international query for the holidays of `year`: every country but the
// home country when Select All was used; else the one chosen country by date;
// else the chosen countries by date, description and country. `countries` must
// not be empty.
QString internationalQuery(bool selectAll, const QString& homeCountry, const QStringList& countries, int year);

// [Subject] = "..." And [Location] = "..." And [Start] = "<date text> 00:00"
QString searchFilter(const QString& subject, const QString& location, const QString& dateText);

}  // namespace update
