// The query texts the update run gives dtaDates and the filter it gives the
// calendar's Find. Values from the database are quoted so that they stay
// values: an apostrophe in a country is doubled inside the query's quotes, a
// double quote in a subject or location is doubled inside the filter's.
#pragma once

#include <QString>
#include <QStringList>

namespace update {

// 'text' with every apostrophe doubled.
QString sqlText(const QString& text);

// All holidays of the home country, by date.
QString homeQuery(const QString& homeCountry);

// The international query: every country but the home country when Select All
// was used; else the one chosen country by date; else the chosen countries by
// date, description and country. `countries` must not be empty.
QString internationalQuery(bool selectAll, const QString& homeCountry, const QStringList& countries);

// [Subject] = "..." And [Location] = "..." And [Start] = "<date text> 00:00"
QString searchFilter(const QString& subject, const QString& location, const QString& dateText);

}  // namespace update
