// The program's command line, run as a user runs it from a terminal without a
// display: help and the version answer and end, a mistake is named on
// standard error with exit status 2, and none of them needs a window system.
#include <QProcess>
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

struct Result {
    int status = -1;
    bool crashed = true;
    QString out;
    QString err;
};

Result run(const QStringList& arguments, const QString& language = QStringLiteral("en"))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANGUAGE"), language);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(testsupport::binaryDir() + QStringLiteral("/bin/tavelor"), arguments);
    Result result;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return result;
    }
    result.status = program.exitCode();
    result.crashed = program.exitStatus() != QProcess::NormalExit;
    result.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(program.readAllStandardError());
    return result;
}

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplay)
{
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        SCOPED_TRACE(option.toStdString());
        const Result help = run({option});
        EXPECT_FALSE(help.crashed);
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
        for (const char* listed : {"--help", "--version", "--calendar <address>", "CalendarUrl", "--year <year>"})
            EXPECT_TRUE(help.out.contains(QLatin1String(listed))) << listed << "\n" << help.out.toStdString();
    }
    for (const QString& option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        SCOPED_TRACE(option.toStdString());
        const Result version = run({option});
        EXPECT_FALSE(version.crashed);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, QStringLiteral("Tavelor %1\n").arg(QStringLiteral(TAVELOR_VERSION)));
        EXPECT_TRUE(version.err.isEmpty()) << version.err.toStdString();
    }
}

TEST(CommandLine, AMistakeIsNamedOnStandardErrorWithStatus2)
{
    const struct {
        QStringList arguments;
        const char* named;
    } cases[] = {
        {{QStringLiteral("--bogus")}, "'bogus'"},
        {{QStringLiteral("--help"), QStringLiteral("--bogus")}, "'bogus'"},
        {{QStringLiteral("holidays.ics")}, "\"holidays.ics\""},
        {{QStringLiteral("--calendar")}, "'--calendar'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result result = run(c.arguments);
        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.startsWith(QStringLiteral("tavelor: "))) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QLatin1String(c.named))) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QLatin1String("tavelor --help"))) << result.err.toStdString();
        EXPECT_LE(result.err.count(QLatin1Char('\n')), 2) << result.err.toStdString();
    }
}

TEST(CommandLine, HelpAndMistakesSpeakTheDesktopsLanguage)
{
    const struct {
        const char* language;
        const char* help;  // the description of --help
    } cases[] = {
        {"de", "Zeigt diese Hilfe"},
        {"fr", "Affiche cette aide"},
        {"es", "Muestra esta ayuda"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const Result help = run({QStringLiteral("--help")}, QLatin1String(c.language));
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(c.help))) << help.out.toStdString();
        const Result mistake = run({QStringLiteral("--bogus")}, QLatin1String(c.language));
        EXPECT_EQ(mistake.status, 2);
        EXPECT_TRUE(mistake.err.contains(QLatin1String("tavelor --help"))) << mistake.err.toStdString();
        EXPECT_FALSE(mistake.err.contains(QLatin1String("Try"))) << mistake.err.toStdString();
    }
}

// A run needs a window: without a display it says so in one line, in the
// desktop's language, and ends with the status the manual page lists for it,
// instead of Qt's abort (status 134) with its advice to reinstall.
TEST(CommandLine, ARunWithoutADisplaySaysSoInOneLine)
{
    const struct {
        const char* language;
        const char* said;
    } languages[] = {
        {"en", "Tavelor needs a graphical display"},
        {"de", "Tavelor braucht eine grafische Oberfl\u00e4che"},
        {"fr", "Tavelor a besoin d\u2019un environnement graphique"},
        {"es", "Tavelor necesita un entorno gr\u00e1fico"},
    };
    const QStringList runs[] = {
        {},
        {QStringLiteral("--calendar"), QStringLiteral("x.ics")},
        {QStringLiteral("--year"), QStringLiteral("2028")},
    };
    for (const auto& language : languages) {
        for (const QStringList& arguments : runs) {
            SCOPED_TRACE(std::string(language.language) + ": " + arguments.join(' ').toStdString());
            const Result result = run(arguments, QLatin1String(language.language));
            EXPECT_FALSE(result.crashed);
            EXPECT_EQ(result.status, 3);
            EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
            EXPECT_TRUE(result.err.startsWith(QStringLiteral("tavelor: ") + QString::fromUtf8(language.said)))
                << result.err.toStdString();
            EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << result.err.toStdString();
            EXPECT_TRUE(result.err.endsWith(QLatin1Char('\n'))) << result.err.toStdString();
        }
    }
}

}  // namespace
