// The language the program speaks, for its own texts and for its holiday
// database alike: the first of the desktop's languages (QLocale::uiLanguages(),
// which follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG) that the program has,
// else English. An English entry ends the search, so LANGUAGE=en gives English
// whatever the locale.
#pragma once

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

}  // namespace platform
