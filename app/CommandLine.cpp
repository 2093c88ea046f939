#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/Translations.h"
#include "platform/Language.h"
#include "platform/Settings.h"
#include "platform/Version.h"

namespace app {

namespace {

// The options, their descriptions in the language spoken when it is made.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("app", "Shows this help and ends.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QCoreApplication::translate("app", "Shows the version of the program and ends.")};
    QCommandLineOption calendar{
        QStringLiteral("calendar"),
        QCoreApplication::translate("app", "Writes the holidays of this run to <address>: a calendar file, a CalDAV "
                                           "address (https://...) or eds:<calendar> of the desktop's calendar "
                                           "service. The CalendarUrl setting stays as it is."),
        QCoreApplication::translate("app", "address")};
    QCommandLineOption year{
        QStringLiteral("year"),
        QCoreApplication::translate("app", "Offers the holidays of <year> first; the holiday database must hold "
                                           "that year. Without it the wizard offers this year, or from 1 December "
                                           "the next."),
        QCoreApplication::translate("app", "year")};
    QCommandLineParser parser;

    Options()
    {
        parser.setApplicationDescription(
            QCoreApplication::translate("app", "Adds public holidays to your calendar."));
        parser.addOptions({help, version, calendar, year});
    }

    // The arguments ask only for a run (with or without --calendar and a --year that is a year).
    bool onlyRun(const QStringList& arguments)
    {
        return parser.parse(arguments) && parser.positionalArguments().isEmpty() && !parser.isSet(help) &&
               !parser.isSet(version) && (!parser.isSet(year) || yearGiven());
    }

    // The value of --year, when it is a year (1 to 9999, digits only).
    std::optional<int> yearGiven() const
    {
        const QString text = parser.value(year);
        bool number = false;
        const int value = text.toInt(&number);
        const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!number || !digits || value < 1 || value > 9999)
            return std::nullopt;
        return value;
    }
};

void write(std::FILE* stream, const QString& message)
{
    std::fputs(message.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Help, the version or a mistake, in the desktop's language. Only the core of
// Qt is needed for it: no display, no window system.
CommandLine answerOnTerminal(const QStringList& arguments)
{
    int argc = 1;
    QByteArray name = QFileInfo(arguments.value(0, QStringLiteral("tavelor"))).fileName().toLocal8Bit();
    char* argv[] = {name.data(), nullptr};
    std::unique_ptr<QCoreApplication> core;
    if (!QCoreApplication::instance())
        core = std::make_unique<QCoreApplication>(argc, argv);
    const QString before = programLanguage();
    useLanguage(platform::chooseLanguage(translatedLanguages()));

    Options options;
    CommandLine answer{false, 0, std::nullopt, std::nullopt};
    const QString program = QString::fromLocal8Bit(name);
    QString mistake;
    if (!options.parser.parse(arguments))
        mistake = options.parser.errorText();
    else if (!options.parser.positionalArguments().isEmpty())
        mistake = QCoreApplication::translate("app", "Unexpected argument \"%1\".")
                      .arg(options.parser.positionalArguments().first());
    else if (options.parser.isSet(options.year) && !options.yearGiven())
        mistake = QCoreApplication::translate("app", "\"%1\" is not a year; --year takes a year such as 2028.")
                      .arg(options.parser.value(options.year));
    if (!mistake.isEmpty()) {
        const QString hint = QCoreApplication::translate("app", "Try \"%1 --help\" for the options.").arg(program);
        write(stderr, program + QStringLiteral(": ") + mistake + QLatin1Char('\n') + hint + QLatin1Char('\n'));
        answer.exitStatus = CommandLineMistake;
    } else if (options.parser.isSet(options.help)) {
        write(stdout, options.parser.helpText());
    } else {
        write(stdout, QStringLiteral("%1 %2.%3.%4\n")
                          .arg(QString::fromLatin1(platform::ProductName))
                          .arg(platform::VersionMajor)
                          .arg(platform::VersionMinor)
                          .arg(platform::VersionRevision));
    }
    useLanguage(before);  // the translators go before the application object
    return answer;
}

// --calendar follows the rules of CalendarUrl, except that a path is taken
// relative to the current folder.
QString calendarOfThisRun(const QString& value)
{
    const bool asWritten = value.isEmpty() || !platform::urlScheme(value).isEmpty();
    return asWritten ? value : QDir::cleanPath(QDir::current().absoluteFilePath(value));
}

}  // namespace

CommandLine readCommandLine(const QStringList& arguments)
{
    // The options' names are the same in every language: a plain run needs no translation.
    Options options;
    if (!options.onlyRun(arguments))
        return answerOnTerminal(arguments);
    CommandLine run;
    if (options.parser.isSet(options.calendar))
        run.calendar = calendarOfThisRun(options.parser.value(options.calendar));
    run.year = options.yearGiven();
    return run;
}

}  // namespace app
