#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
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
    QCommandLineParser parser;

    Options()
    {
        parser.setApplicationDescription(
            QCoreApplication::translate("app", "Adds public holidays to your calendar."));
        parser.addOptions({help, version, calendar});
    }

    // The arguments ask only for a run (with or without --calendar).
    bool onlyRun(const QStringList& arguments)
    {
        return parser.parse(arguments) && parser.positionalArguments().isEmpty() && !parser.isSet(help) &&
               !parser.isSet(version);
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
    CommandLine answer{false, 0};
    const QString program = QString::fromLocal8Bit(name);
    QString mistake;
    if (!options.parser.parse(arguments))
        mistake = options.parser.errorText();
    else if (!options.parser.positionalArguments().isEmpty())
        mistake = QCoreApplication::translate("app", "Unexpected argument \"%1\".")
                      .arg(options.parser.positionalArguments().first());
    if (!mistake.isEmpty()) {
        const QString hint = QCoreApplication::translate("app", "Try \"%1 --help\" for the options.").arg(program);
        write(stderr, program + QStringLiteral(": ") + mistake + QLatin1Char('\n') + hint + QLatin1Char('\n'));
        answer.exitStatus = 2;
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

}  // namespace

CommandLine readCommandLine(const QStringList& arguments)
{
    // The options' names are the same in every language: a plain run needs no translation.
    Options options;
    if (!options.onlyRun(arguments))
        return answerOnTerminal(arguments);
    if (options.parser.isSet(options.calendar))
        platform::overrideCalendarUrl(options.parser.value(options.calendar));
    return {};
}

}  // namespace app
