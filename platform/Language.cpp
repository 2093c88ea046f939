#include "platform/Language.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace platform {

namespace {

// "de-AT" and "de_AT" alike: the full tag first, then the language alone.
QStringList candidatesOf(const QString& uiLanguage)
{
    QString tag = uiLanguage;
    tag.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString language = tag.section(QLatin1Char('_'), 0, 0).toLower();
    return tag == language ? QStringList{language} : QStringList{tag, language};
}

// dates.hdx and "de" give dates.de.hdx.
QString variantName(const QFileInfo& database, const QString& language)
{
    return database.completeBaseName() + QLatin1Char('.') + language + QLatin1Char('.') + database.suffix();
}

}  // namespace

QString chooseLanguage(const QStringList& uiLanguages, const QStringList& available)
{
    for (const QString& uiLanguage : uiLanguages) {
        for (const QString& candidate : candidatesOf(uiLanguage)) {
            if (candidate == EnglishLanguage)
                return EnglishLanguage;
            for (const QString& code : available) {
                if (code.compare(candidate, Qt::CaseInsensitive) == 0)
                    return code;
            }
        }
    }
    return EnglishLanguage;
}

QString chooseLanguage(const QStringList& available)
{
    return chooseLanguage(QLocale::system().uiLanguages(), available);
}

QStringList databaseLanguages(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    const QString prefix = database.completeBaseName() + QLatin1Char('.');
    const QString suffix = QLatin1Char('.') + database.suffix();
    QStringList languages;
    // A variant that is no regular file (a named pipe, a device) counts too:
    // opening it is then refused with a message that names it, as for any
    // other file the program reads, instead of the program quietly passing it by.
    const QStringList names =
        database.dir().entryList({variantName(database, QStringLiteral("*"))}, QDir::Files | QDir::System);
    for (const QString& name : names) {
        const QString language = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (!language.isEmpty() && !language.contains(QLatin1Char('.')))
            languages << language;
    }
    return languages;
}

QString databaseInLanguage(const QString& databasePath, const QStringList& uiLanguages)
{
    const QString language = chooseLanguage(uiLanguages, databaseLanguages(databasePath));
    if (language == EnglishLanguage)
        return databasePath;
    const QFileInfo database(databasePath);
    return database.dir().filePath(variantName(database, language));
}

}  // namespace platform
