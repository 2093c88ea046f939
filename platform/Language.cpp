#include "platform/Language.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <optional>

namespace platform {

namespace {

struct NotedLanguages {
    QString text = EnglishLanguage;
    std::optional<QString> database;
};

// Noted once at the start, before the database's thread starts; read from
// then on.
NotedLanguages& noted()
{
    static NotedLanguages languages;
    return languages;
}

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

QString databaseLanguage(const QString& databasePath, const QStringList& uiLanguages)
{
    return chooseLanguage(uiLanguages, databaseLanguages(databasePath));
}

QString databaseInLanguage(const QString& databasePath, const QStringList& uiLanguages)
{
    const QString language = databaseLanguage(databasePath, uiLanguages);
    if (language == EnglishLanguage)
        return databasePath;
    const QFileInfo database(databasePath);
    return database.dir().filePath(variantName(database, language));
}

void noteTextLanguage(const QString& language) { noted().text = language; }

QString textLanguage() { return noted().text; }

void noteDatabaseLanguage(const QString& language) { noted().database = language; }

QString databaseLanguage()
{
    const std::optional<QString>& language = noted().database;
    return language ? *language : EnglishLanguage;
}

QLocale sortLocale()
{
    const std::optional<QString>& language = noted().database;
    return language ? QLocale(*language) : QLocale();
}

int rtfLanguageNumber(const QString& language)
{
    // Windows' language numbers, the main variant of each language: those of
    // the program's texts and of the holiday databases it ships or may ship.
    static const QHash<QString, int> numbers{
        {QStringLiteral("en"), 1033}, {QStringLiteral("de"), 1031}, {QStringLiteral("fr"), 1036},
        {QStringLiteral("es"), 1034}, {QStringLiteral("it"), 1040}, {QStringLiteral("nl"), 1043},
        {QStringLiteral("pt"), 2070}, {QStringLiteral("pt_BR"), 1046}, {QStringLiteral("da"), 1030},
        {QStringLiteral("sv"), 1053}, {QStringLiteral("nb"), 1044}, {QStringLiteral("no"), 1044},
        {QStringLiteral("fi"), 1035}, {QStringLiteral("pl"), 1045}, {QStringLiteral("cs"), 1029},
        {QStringLiteral("sk"), 1051}, {QStringLiteral("hu"), 1038}, {QStringLiteral("ro"), 1048},
        {QStringLiteral("hr"), 1050}, {QStringLiteral("sl"), 1060}, {QStringLiteral("et"), 1061},
        {QStringLiteral("lv"), 1062}, {QStringLiteral("lt"), 1063}, {QStringLiteral("el"), 1032},
        {QStringLiteral("tr"), 1055}, {QStringLiteral("ru"), 1049}, {QStringLiteral("uk"), 1058},
        {QStringLiteral("bg"), 1026}, {QStringLiteral("sr"), 3098}, {QStringLiteral("is"), 1039},
        {QStringLiteral("ga"), 2108}, {QStringLiteral("ca"), 1027}, {QStringLiteral("eu"), 1069},
        {QStringLiteral("gl"), 1110}, {QStringLiteral("sq"), 1052}, {QStringLiteral("mk"), 1071},
        {QStringLiteral("bs"), 5146}, {QStringLiteral("fil"), 1124}, {QStringLiteral("lb"), 4204},
        {QStringLiteral("vi"), 1066},
    };
    QString tag = language;
    tag.replace(QLatin1Char('-'), QLatin1Char('_'));
    for (const QString& candidate : candidatesOf(tag)) {
        const auto found = numbers.constFind(candidate);
        if (found != numbers.constEnd())
            return *found;
    }
    return 1024;
}

}  // namespace platform
