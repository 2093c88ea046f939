// The language the program speaks, for its own texts and for its holiday
// database alike: the first of the desktop's languages (QLocale::uiLanguages(),
// which follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG) that the program has,
// else English. An English entry ends the search, so LANGUAGE=en gives English
// whatever the locale.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace platform {

inline const QString EnglishLanguage = QStringLiteral("en");

// `available` holds the codes the program has besides English ("de", "pt_BR");
// `uiLanguages` the desktop's in its order of preference ("de-AT", "de").
// Returns one of `available`, or EnglishLanguage.
QString chooseLanguage(const QStringList& uiLanguages, const QStringList& available);

// The same for this session's desktop languages.
QString chooseLanguage(const QStringList& available);

// The languages of the variants of a holiday database beside it: for
// /usr/share/tavelor/dates.hdx, "de" for dates.de.hdx and so on.
QStringList databaseLanguages(const QString& databasePath);

// The holiday database to open for the desktop's languages `uiLanguages`: the
// variant beside `databasePath` of the language chooseLanguage picks among
// databaseLanguages, or `databasePath` itself for English.
QString databaseInLanguage(const QString& databasePath, const QStringList& uiLanguages);

// The language of that variant: one of databaseLanguages, or EnglishLanguage.
QString databaseLanguage(const QString& databasePath, const QStringList& uiLanguages);

// The languages this run speaks, as the program chose them at its start: its
// own texts' and its holiday database's (the names in the country lists, the
// holidays' descriptions). English for the texts until noted; the database's
// is unknown until noted.
void noteTextLanguage(const QString& language);
QString textLanguage();
void noteDatabaseLanguage(const QString& language);
// The database's language as noted, else English (the language of the
// database the program is given).
QString databaseLanguage();

// The locale whose order the database's texts sort in, in the lists and in the
// database's queries alike: the database's language once it is noted, else
// the locale's.
QLocale sortLocale();

// The number RTF's \lang and \deflang give `language` ("de": 1031), or 1024,
// RTF's "no language", for a language without one here.
int rtfLanguageNumber(const QString& language);

}  // namespace platform
