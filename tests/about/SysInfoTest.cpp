// GetKeyValue and StartSysInfo on registry files written by the test: which
// program is started with which arguments, and when the message shows instead.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/ModalSeam.h"
#include "tests/support/TestSupport.h"
#include "ui/SysInfo.h"

using namespace platform::registry;

namespace {

const QString MsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");

// A registry file holding `lines` under their keys.
QByteArray regFile(const QByteArray& lines) { return "REGEDIT4\n\n" + lines; }

// A text value as the export format writes it: \ and " escaped.
QByteArray quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + escaped.toUtf8() + '"';
}

QString recordArgsProgram() { return qEnvironmentVariable("RECORD_ARGS_PROGRAM"); }

bool copyProgram(const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(recordArgsProgram(), to) &&
           QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Points the RegistryPath setting of the user's configuration at `path`.
void useRegistryFile(const QString& path)
{
    const QString config = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor/Tavelor.conf"));
    testsupport::writeFile(config, "[General]\nRegistryPath=" + path.toUtf8() + "\n");
}

// What one press of System Info did: the message it showed, or the arguments
// the started program recorded.
struct Outcome {
    ui::MessageBoxSeen message;
    bool started = false;
    QStringList arguments;
};

Outcome startSysInfo(const QString& recordFile)
{
    Outcome outcome;
    qputenv("RECORD_ARGS_FILE", recordFile.toLocal8Bit());
    ui::answerNextMessageBox(QMessageBox::Ok, &outcome.message);
    StartSysInfo();
    ui::clearModalAnswers();
    if (outcome.message.shown)
        return outcome;
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(recordFile) && !deadline.hasExpired())
        QTest::qWait(20);
    QFile file(recordFile);
    outcome.started = file.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(file.readAll());
    outcome.arguments = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return outcome;
}

void expectUnavailableMessage(const Outcome& outcome)
{
    ASSERT_TRUE(outcome.message.shown) << "nothing was said, started: " << outcome.started;
    EXPECT_EQ(outcome.message.text, QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_EQ(outcome.message.title, QStringLiteral("Tavelor"));
    EXPECT_EQ(outcome.message.icon, QMessageBox::NoIcon);
    EXPECT_EQ(outcome.message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

class SysInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFileInfo(recordArgsProgram()).isExecutable()) << "RECORD_ARGS_PROGRAM is not set";
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // The folder source: HKEY_LOCAL_MACHINE\...\Shared Tools Location "MSINFO".
    static QByteArray folderSource(const QString& folder)
    {
        return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n\"MSINFO\"=" + quoted(folder) + "\n";
    }
    static QByteArray pathSource(const QByteArray& value)
    {
        return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n\"PATH\"=" + value + "\n";
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(SysInfo, GetKeyValueReadsTextsAndNumbersAndLeavesOtherTypesAlone)
{
    struct Case {
        const char* what;
        QByteArray data;  // the value in the export format
        bool result;
        QString keyVal;   // after the call; it held "before"
    };
    const Case cases[] = {
        {"a text", "\"hardinfo --report\"", true, QStringLiteral("hardinfo --report")},
        {"an empty text", "\"\"", true, QString()},
        {"a text of 1023 bytes fills the buffer", quoted(QString(1023, QLatin1Char('x'))), true,
         QString(1023, QLatin1Char('x'))},
        {"a text too long for the buffer", quoted(QString(1024, QLatin1Char('x'))), false, QString()},
        {"a text stored without its NUL", "hex(1):61,62", true, QStringLiteral("ab")},
        {"a text in UTF-8", quoted(QStringLiteral("/opt/Zürich")), true, QStringLiteral("/opt/Zürich")},
        {"a dword", "dword:0000002a", true, QStringLiteral("42")},
        {"a dword whose bytes are below 16", "dword:00000102", true, QStringLiteral("258")},
        {"a dword of zero", "dword:00000000", true, QStringLiteral("0")},
        {"a dword with every bit set", "dword:ffffffff", true, QStringLiteral("4294967295")},
        {"an expandable text", "hex(2):61,00", true, QStringLiteral("before")},
        {"binary data", "hex:01,02", true, QStringLiteral("before")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Registry registry(parseRegFile(regFile(pathSource(c.data))));
        QString keyVal = QStringLiteral("before");
        EXPECT_EQ(GetKeyValue(registry, HKEY_LOCAL_MACHINE, MsinfoKey, QStringLiteral("path"), keyVal), c.result);
        EXPECT_EQ(keyVal, c.keyVal);
    }
}

TEST_F(SysInfo, GetKeyValueFailsWithAnEmptyTextWhenTheValueIsMissing)
{
    Registry registry(parseRegFile(regFile(pathSource("\"hardinfo\""))));
    const std::pair<QString, QString> missing[] = {
        {MsinfoKey, QStringLiteral("NotThere")},
        {QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\Other"), QStringLiteral("PATH")},
    };
    for (const auto& [key, value] : missing) {
        SCOPED_TRACE(qPrintable(key + QLatin1Char(' ') + value));
        QString keyVal = QStringLiteral("before");
        EXPECT_FALSE(GetKeyValue(registry, HKEY_LOCAL_MACHINE, key, value, keyVal));
        EXPECT_TRUE(keyVal.isEmpty());
    }
}

TEST_F(SysInfo, GetKeyValueReadsAKeyThatRefusesWriteRights)
{
    Registry registry(parseRegFile(regFile(pathSource("\"hardinfo\""))));
    HKEY key = 0;
    EXPECT_EQ(registry.RegOpenKeyEx(HKEY_LOCAL_MACHINE, MsinfoKey, 0, 0x2003F, &key), ERROR_ACCESS_DENIED);
    QString keyVal;
    EXPECT_TRUE(GetKeyValue(registry, HKEY_LOCAL_MACHINE, MsinfoKey, QStringLiteral("PATH"), keyVal));
    EXPECT_EQ(keyVal, QStringLiteral("hardinfo"));
}

TEST_F(SysInfo, GetKeyValueRaisesAFailureForAValueOfSizeZero)
{
    Registry registry(parseRegFile(regFile(pathSource("hex(1):"))));
    QString keyVal;
    EXPECT_THROW(GetKeyValue(registry, HKEY_LOCAL_MACHINE, MsinfoKey, QStringLiteral("PATH"), keyVal), KeyValueError);
}

TEST_F(SysInfo, StartsTheCommandLineOfThePathValueWithItsArguments)
{
    const QString program = path(QStringLiteral("tools/record args"));
    ASSERT_TRUE(copyProgram(program));
    const QString commandLine = QStringLiteral("\"%1\" --report \"two words\" C:\\temp").arg(program);
    testsupport::writeFile(path(QStringLiteral("registry.reg")), regFile(pathSource(quoted(commandLine))));
    useRegistryFile(path(QStringLiteral("registry.reg")));

    const Outcome outcome = startSysInfo(path(QStringLiteral("args.txt")));
    EXPECT_FALSE(outcome.message.shown);
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.arguments,
              QStringList({QStringLiteral("--report"), QStringLiteral("two words"), QStringLiteral("C:\\temp")}));
}

TEST_F(SysInfo, StartsMsinfo32InTheFolderOfTheFolderValue)
{
    const QString folder = path(QStringLiteral("Shared/MSInfo"));
    ASSERT_TRUE(copyProgram(folder + QStringLiteral("/MSINFO32.EXE")));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Shared/Other"))));
    // The usual set-up outside Windows: a link to the real tool.
    const QString linked = path(QStringLiteral("linked"));
    QDir().mkpath(linked);
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/MSINFO32.EXE"), linked + QStringLiteral("/MSINFO32.EXE")));
    struct Case {
        const char* what;
        QString value;
    };
    const Case cases[] = {
        {"a folder with / separators", folder},
        {"a folder with \\ separators", QString(folder).replace(QLatin1Char('/'), QLatin1Char('\\'))},
        {"a folder with a separator at its end", folder + QLatin1Char('\\')},
        {"a folder whose MSINFO32.EXE links to the tool elsewhere", linked},
        {"a folder named through ..", path(QStringLiteral("Shared\\Other\\..\\MSInfo"))},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile(path(QStringLiteral("registry.reg")), regFile(folderSource(c.value)));
        useRegistryFile(path(QStringLiteral("registry.reg")));
        const Outcome outcome = startSysInfo(path(QStringLiteral("args%1.txt").arg(++run)));
        EXPECT_FALSE(outcome.message.shown);
        EXPECT_TRUE(outcome.started);
        EXPECT_TRUE(outcome.arguments.isEmpty());
    }
}

TEST_F(SysInfo, SaysTheToolIsUnavailableWhenNoSourceStartsIt)
{
    // A folder holding a working MSINFO32.EXE, and others that must not be used.
    const QString good = path(QStringLiteral("good"));
    ASSERT_TRUE(copyProgram(good + QStringLiteral("/MSINFO32.EXE")));
    const QString hidden = path(QStringLiteral("hidden"));
    ASSERT_TRUE(copyProgram(hidden + QStringLiteral("/.MSINFO32.EXE")));
    const QString dangling = path(QStringLiteral("dangling"));
    QDir().mkpath(dangling);
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gone/MSINFO32.EXE")), dangling + QStringLiteral("/MSINFO32.EXE")));
    const QString directory = path(QStringLiteral("directory"));
    QDir().mkpath(directory + QStringLiteral("/MSINFO32.EXE"));
    const QString plainFile = path(QStringLiteral("plain"));
    testsupport::writeFile(plainFile + QStringLiteral("/MSINFO32.EXE"), "not a program\n");
    const QString empty = path(QStringLiteral("empty"));
    QDir().mkpath(empty);

    struct Case {
        const char* what;
        QByteArray lines;
    };
    const Case cases[] = {
        {"a path value naming no program, beside a good folder value",
         pathSource(quoted(path(QStringLiteral("missing/tool")))) + folderSource(good)},
        {"a path value of a number", pathSource("dword:0000002a")},
        {"a path value of another type", pathSource("hex(2):61,00") + folderSource(good)},
        {"an empty path value", pathSource("\"\"") + folderSource(good)},
        {"a path value of size zero, beside a good folder value", pathSource("hex(1):") + folderSource(good)},
        {"a folder without MSINFO32.EXE", folderSource(empty)},
        {"a folder with only a hidden .MSINFO32.EXE", folderSource(hidden)},
        {"a folder whose MSINFO32.EXE links to nothing", folderSource(dangling)},
        {"a folder whose MSINFO32.EXE is a folder", folderSource(directory)},
        {"a folder whose MSINFO32.EXE is no program", folderSource(plainFile)},
        {"an empty folder value", folderSource(QString())},
        {"no source at all", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools]\n"},
        {"the sources under another root",
         QByteArray(pathSource(quoted(good + QStringLiteral("/MSINFO32.EXE")))).replace("HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER")},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile(path(QStringLiteral("registry.reg")), regFile(c.lines));
        useRegistryFile(path(QStringLiteral("registry.reg")));
        expectUnavailableMessage(startSysInfo(path(QStringLiteral("args%1.txt").arg(++run))));
    }
}

TEST_F(SysInfo, SaysTheToolIsUnavailableWithoutARegistryFile)
{
    expectUnavailableMessage(startSysInfo(path(QStringLiteral("unset.txt"))));  // RegistryPath not set
    useRegistryFile(path(QStringLiteral("no-such.reg")));
    expectUnavailableMessage(startSysInfo(path(QStringLiteral("missing.txt"))));
}

TEST_F(SysInfo, TheShippedRegistryStartsHardinfoFromTheSearchPath)
{
    useRegistryFile(testsupport::sourceDir() + QStringLiteral("/resources/registry.reg"));
    const QByteArray searchPath = qgetenv("PATH");
    const QString bin = path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    qputenv("PATH", bin.toLocal8Bit());
    expectUnavailableMessage(startSysInfo(path(QStringLiteral("before.txt"))));

    ASSERT_TRUE(copyProgram(bin + QStringLiteral("/hardinfo")));
    const Outcome outcome = startSysInfo(path(QStringLiteral("after.txt")));
    qputenv("PATH", searchPath);
    EXPECT_FALSE(outcome.message.shown);
    EXPECT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.arguments.isEmpty());
}
