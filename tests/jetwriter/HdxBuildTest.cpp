// tavelor-hdxbuild turns a text source into a database that reads back
// through mdbtools, and on bad input names the file and line, exits 1 and
// leaves no output file.
#include "data/jet/JetHeader.h"
#include "tests/jetwriter/MdbReadBack.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace jettest;

namespace {

QString builder()
{
    return qEnvironmentVariable("TAVELOR_HDXBUILD");
}

TEST(HdxBuild, BuildsADatabaseWithThePasswordFromTheFirstLineOfItsFile)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath(QStringLiteral("src")));
    testsupport::writeFile(folder.filePath(QStringLiteral("src/Master.csv")),
              "Caption:Text(255),Year:Long,Version:Text(50)\n\"Holidays \"\"2027\"\"\",2027,\n");
    testsupport::writeFile(folder.filePath(QStringLiteral("src/Marketing.csv")),
              "ID:Long,Description:Memo\n1,\"{\\rtf1 one\r\ntwo}\"\n2,\"\"\n");
    testsupport::writeFile(folder.filePath(QStringLiteral("password")), "secret7\r\nnot part of it\n");
    const QString output = folder.filePath(QStringLiteral("dates.hdx"));

    const ToolResult run = runTool(builder(), {folder.filePath(QStringLiteral("src")), output,
                                               QStringLiteral("--password-file"),
                                               folder.filePath(QStringLiteral("password"))});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output, QString());
    EXPECT_EQ(run.errors, QString());
    EXPECT_EQ(jet::decodeDatabasePassword(headerPage(output)), QStringLiteral("secret7"));

    const ExportedTable master = exportWithMdbExport(output, QStringLiteral("Master"));
    ASSERT_EQ(master.rows.size(), 1u);
    EXPECT_EQ(master.rows[0], (QStringList{QStringLiteral("Holidays \"2027\""), QStringLiteral("2027"), QString()}));
    const ExportedTable marketing = exportWithMdbExport(output, QStringLiteral("Marketing"));
    ASSERT_EQ(marketing.rows.size(), 2u);
    EXPECT_EQ(marketing.rows[0][1], QStringLiteral("{\\rtf1 one\r\ntwo}"));
}

struct BadSource {
    const char* what;
    QByteArray csv;
    int line;
    const char* problem;
};

TEST(HdxBuild, BadSourceNamesFileAndLineExitsOneAndLeavesNoFile)
{
    const std::vector<BadSource> cases = {
        {"unknown type", "A:Text(5),B:Integer\n", 1, "column \"B\" has the unknown type \"Integer\""},
        {"column without type", "A:Text(5),B\n", 1, "column \"B\" has no type"},
        {"text column of 0", "A:Text(0)\n", 1, "a text column holds 1 to 255 characters, not 0"},
        {"column name with a dot", "A.B:Long\n", 1, "column \"A.B\": the name contains the character U+002E"},
        {"no header", "", 1, "the header line with the columns is missing"},
        {"too few fields", "A:Text(5),B:Long\nx,1\ny\n", 3, "expected 2 fields, found 1"},
        {"too many fields", "A:Text(5),B:Long\nx,1,2\n", 2, "expected 2 fields, found 3"},
        {"text too long", "A:Text(3)\nabc\nabcd\n", 3, "column \"A\": the text has 4 characters, more than its 3"},
        {"no such day", "D:DateTime\n2024-02-29\n2023-02-29\n", 3, "column \"D\": \"2023-02-29\" is not a date"},
        {"time without seconds", "D:DateTime\n2024-02-29 10:00\n", 2, "\"2024-02-29 10:00\" is not a date"},
        {"date before 1899-12-30", "D:DateTime\n1899-12-29\n", 2, "column \"D\": 1899-12-29 lies before 1899-12-30"},
        {"fraction in a Long", "N:Long\n12.5\n", 2, "column \"N\": \"12.5\" is not a whole number"},
        {"Long out of range", "N:Long\n2147483648\n", 2, "\"2147483648\" is not a whole number"},
        {"decimal comma", "X:Double\n\"1,5\"\n", 2, "column \"X\": \"1,5\" is not a number"},
        {"not a number", "X:Double\nnan\n", 2, "column \"X\": \"nan\" is not a number"},
        {"unterminated quote", "A:Memo,B:Long\nfine,1\n\"open\nstill open,2\n", 3, "a quoted field is not closed"},
        {"line after a multi-line field", "A:Memo,B:Long\n\"two\nlines\",1\nx,y\n", 4, "\"y\" is not a whole number"},
        {"text after a closing quote", "A:Text(9)\n\"ab\"c\n", 2, "a closing quote must end its field"},
        {"quote inside a plain field", "A:Text(9)\nab\"c\n", 2, "a quote inside an unquoted field"},
        {"invalid UTF-8", "A:Text(5)\nok\n\xff\xfe bad\n", 3, "the text is not valid UTF-8"},
    };
    for (const BadSource& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("src"));
        QDir().mkpath(source);
        testsupport::writeFile(source + QStringLiteral("/A.csv"), "Fine:Long\n1\n");
        testsupport::writeFile(source + QStringLiteral("/T.csv"), c.csv);
        const QString output = folder.filePath(QStringLiteral("dates.hdx"));
        const ToolResult run = runTool(builder(), {source, output});
        EXPECT_EQ(run.exitCode, 1);
        const QString expected = QStringLiteral("%1/T.csv:%2: ").arg(source).arg(c.line);
        EXPECT_TRUE(run.errors.startsWith(expected)) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.problem))) << run.errors.toStdString();
        EXPECT_EQ(run.errors.count(u'\n'), 1) << run.errors.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("src")});
    }
}

struct BadCall {
    const char* what;
    QStringList arguments;  // {src} and {out} stand for the folders
    const char* problem;
};

TEST(HdxBuild, BadCallsExitOneAndLeaveNoFile)
{
    const std::vector<BadCall> cases = {
        {"no arguments", {}, "usage: tavelor-hdxbuild"},
        {"no output", {"{src}"}, "usage: tavelor-hdxbuild"},
        {"password on the command line", {"{src}", "{out}", "--password", "secret7"}, "usage: tavelor-hdxbuild"},
        {"password file without name", {"{src}", "{out}", "--password-file"}, "usage: tavelor-hdxbuild"},
        {"missing password file", {"{src}", "{out}", "--password-file", "{src}/none"}, "cannot read the password file"},
        {"missing source folder", {"{src}/none", "{out}"}, "no such folder"},
        {"output folder missing", {"{src}", "{src}/none/dates.hdx"}, "cannot write the file"},
    };
    for (const BadCall& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("src"));
        QDir().mkpath(source);
        testsupport::writeFile(source + QStringLiteral("/A.csv"), "Fine:Long\n1\n");
        QStringList arguments;
        for (QString argument : c.arguments)
            arguments << argument.replace(QLatin1String("{src}"), source)
                             .replace(QLatin1String("{out}"), folder.filePath(QStringLiteral("dates.hdx")));
        const ToolResult run = runTool(builder(), arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.problem))) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QLatin1String("secret7")));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("src")});
        EXPECT_EQ(QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("A.csv")});
    }
}

}  // namespace
