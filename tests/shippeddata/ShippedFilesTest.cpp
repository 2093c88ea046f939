// What ships beside the program: the database as other tools read it, the
// pictures, the configuration and what `cmake --install` puts where (the page
// texts in their boxes: TextFitTest.cpp).
#include "tests/shippeddata/ShippedData.h"

#include "data/jet/CsvReader.h"
#include "platform/SettingsFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The records of `table` of the database `path` as mdb-export (mdbtools) writes them.
std::vector<QStringList> mdbExport(const QString& table, const QString& path = shipped::databasePath())
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (program.isEmpty())
        throw std::runtime_error("mdb-export is not installed");
    QProcess process;
    process.start(program, {QStringLiteral("-T"), QStringLiteral("%Y-%m-%d"), path, table});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error("mdb-export failed: " + process.readAllStandardError().toStdString());
    jet::detail::CsvReader reader(QString::fromUtf8(process.readAllStandardOutput()));
    std::vector<QStringList> records;
    jet::detail::CsvRecord record;
    while (reader.next(record))
        records.push_back(record.fields);
    return records;
}

QString sourceText(const jet::Table& table, size_t row, size_t column)
{
    const QVariant& value = table.rows[row][column];
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(Qt::ISODate);
    return value.toString();
}

// Every record of `source` as mdb-export lists it from the database `path`.
void expectExported(const jet::Table& source, const QString& path)
{
    SCOPED_TRACE(qPrintable(source.name));
    const std::vector<QStringList> exported = mdbExport(source.name, path);
    ASSERT_EQ(exported.size(), source.rows.size() + 1);  // + the header line
    QStringList header;
    for (const jet::Column& column : source.columns)
        header << column.name;
    EXPECT_EQ(exported.front(), header);
    std::multiset<QStringList> expected, actual(exported.begin() + 1, exported.end());
    for (size_t row = 0; row < source.rows.size(); ++row) {
        QStringList fields;
        for (size_t column = 0; column < source.columns.size(); ++column)
            fields << sourceText(source, row, column);
        expected.insert(fields);
    }
    EXPECT_TRUE(actual == expected);
}

TEST(ShippedDatabaseFile, MdbExportListsTheSourceRowsOfEveryTable)
{
    for (const QString& name : {QStringLiteral("Dates"), QStringLiteral("Master"), QStringLiteral("Marketing")})
        expectExported(shipped::sourceTable(name), shipped::databasePath());
}

// The databases in other languages hold tens of thousands of holidays over
// several years, written by the same writer; another reader finds them all.
TEST(ShippedDatabaseFile, MdbExportListsTheSourceRowsOfEveryLanguage)
{
    for (const QString& language : shipped::sourceLanguages()) {
        SCOPED_TRACE(language.toStdString());
        for (const QString& name : {QStringLiteral("Dates"), QStringLiteral("Master")})
            expectExported(shipped::sourceTable(name, language), shipped::databasePath(language));
    }
}

TEST(ShippedPictures, HaveTheSizesTheWindowsLayThemOutAt)
{
    struct Picture {
        const char* path;
        QSize size;
    };
    const Picture pictures[] = {{":/pictures/sidebar.png", {123, 315}}, {":/pictures/logo.png", {294, 65}},
                                {":/pictures/question.png", {32, 32}},  {":/pictures/icon-16.png", {16, 16}},
                                {":/pictures/icon-24.png", {24, 24}},   {":/pictures/icon-32.png", {32, 32}},
                                {":/pictures/icon-48.png", {48, 48}},   {":/pictures/icon-64.png", {64, 64}}};
    for (const Picture& picture : pictures) {
        const QImage image(QString::fromLatin1(picture.path));
        EXPECT_EQ(image.size(), picture.size) << picture.path;
    }
}

TEST(ShippedConfiguration, LeadsTheProgramInTheBuildTreeToTheBuiltDatabase)
{
    const QHash<QString, QString> conf = platform::readSettingsFile(shipped::configPath());
    const QString path = conf.value(QStringLiteral("DatabasePath"));
    EXPECT_TRUE(QDir::isRelativePath(path));
    EXPECT_EQ(QFileInfo(QDir(shipped::shareDir()).filePath(path)).canonicalFilePath(),
              QFileInfo(shipped::databasePath()).canonicalFilePath());
    EXPECT_EQ(conf.value(QStringLiteral("RegistryPath")), QStringLiteral("registry.reg"));
}

TEST(ShippedConfiguration, PasswordIsNotBuiltIntoTheProgram)
{
    QFile program(testsupport::binaryDir() + QStringLiteral("/bin/tavelor"));
    // The test depends on the program's target: a program that is not there is a fault of the build.
    ASSERT_TRUE(program.open(QIODevice::ReadOnly)) << program.fileName().toStdString() << " cannot be read";
    const QByteArray bytes = program.readAll();
    const QString password = shipped::password();
    ASSERT_FALSE(password.isEmpty());
    EXPECT_FALSE(bytes.contains(password.toLatin1()));
    const QByteArray utf16(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
    EXPECT_FALSE(bytes.contains(utf16));
}

// Installs the data component into a staging folder (DESTDIR), as a package build does.
TEST(ShippedInstall, PutsDatabaseConfigurationDesktopEntryAndIconsInPlace)
{
    QTemporaryDir stage;
    ASSERT_TRUE(stage.isValid());
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), stage.path());
    install.setProcessEnvironment(env);
    install.start(qEnvironmentVariable("TAVELOR_CMAKE"),
                  {QStringLiteral("--install"), testsupport::binaryDir(), QStringLiteral("--component"),
                   QStringLiteral("TavelorData")});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().constData();

    const QString prefix = stage.path() + qEnvironmentVariable("TAVELOR_INSTALL_PREFIX");
    const QString share = qEnvironmentVariable("TAVELOR_INSTALL_PREFIX") + QStringLiteral("/share/tavelor");
    for (const QString& file : {QStringLiteral("/share/tavelor/dates.hdx"), QStringLiteral("/share/tavelor/Tavelor.conf"),
                               QStringLiteral("/share/tavelor/dates-LICENSE.txt"),
                               QStringLiteral("/share/applications/tavelor.desktop"),
                               QStringLiteral("/share/icons/hicolor/256x256/apps/tavelor.png"),
                               QStringLiteral("/share/icons/hicolor/48x48/apps/tavelor.png"),
                               QStringLiteral("/share/icons/hicolor/32x32/apps/tavelor.png"),
                               QStringLiteral("/share/icons/hicolor/scalable/apps/tavelor.svg")})
        EXPECT_TRUE(QFileInfo::exists(prefix + file)) << qPrintable(file);

    QFile built(shipped::databasePath()), installed(prefix + QStringLiteral("/share/tavelor/dates.hdx"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly) && installed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(built.readAll() == installed.readAll());

    const QHash<QString, QString> system = platform::readSettingsFile(
        stage.path() + qEnvironmentVariable("TAVELOR_INSTALL_SYSCONFDIR") + QStringLiteral("/xdg/Tavelor/Tavelor.conf"));
    EXPECT_EQ(system.value(QStringLiteral("DatabasePath")), share + QStringLiteral("/dates.hdx"));
    EXPECT_EQ(system.value(QStringLiteral("RegistryPath")), share + QStringLiteral("/registry.reg"));
    EXPECT_EQ(system.value(QStringLiteral("DatabasePassword")), shipped::password());

    QSettings desktop(prefix + QStringLiteral("/share/applications/tavelor.desktop"), QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(desktop.value(QStringLiteral("Exec")).toString(), QStringLiteral("tavelor"));
    EXPECT_EQ(desktop.value(QStringLiteral("Icon")).toString(), QStringLiteral("tavelor"));
}

// The data's licence file names every change the generator makes to the
// country names, carries date-holidays' own notice and list of sources, and
// is the file the licence text points to, beside the database.
TEST(ShippedLicence, CarriesTheUpstreamAttributionAndEveryChangeAndIsBesideTheDatabase)
{
    QFile source(testsupport::sourceDir() + QStringLiteral("/holidays/LICENSE"));
    QFile built(shipped::shareDir() + QStringLiteral("/dates-LICENSE.txt"));
    QFile generator(testsupport::sourceDir() + QStringLiteral("/tools/holidays-gen/generate.mjs"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly) && built.open(QIODevice::ReadOnly) &&
                generator.open(QIODevice::ReadOnly));
    const QString licence = QString::fromUtf8(source.readAll());
    EXPECT_EQ(licence, QString::fromUtf8(built.readAll()));
    for (const char* part : {"Copyright (c) 2015-present, commenthol", "<attribution>",
                             "https://de.wikipedia.org/wiki/Feiertage_in_Deutschland", "</attribution>",
                             "\"public\"", "one row per day",
                             "Creative Commons Attribution-ShareAlike 4.0 International Public License"})
        EXPECT_TRUE(licence.contains(QString::fromUtf8(part))) << part;

    const QString script = QString::fromUtf8(generator.readAll());
    const QString listNames = script.section(QStringLiteral("const listNames = {"), 1).section(QLatin1Char('}'), 0, 0);
    static const QRegularExpression rename(QStringLiteral("[A-Z]{2}: '([^']+)'"));
    int renames = 0;
    for (auto it = rename.globalMatch(listNames); it.hasNext(); ++renames) {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(licence.contains(QStringLiteral("->  ") + name + QLatin1Char('\n'))) << qPrintable(name);
    }
    EXPECT_GT(renames, 5);

    auto marketing = shipped::open(QStringLiteral("SELECT Marketing.* FROM Marketing"));
    ASSERT_TRUE(marketing->FindFirst(QStringLiteral("ID = 10")));
    EXPECT_TRUE(marketing->Fields(QStringLiteral("Description")).toString().contains(u"dates-LICENSE.txt"));
}

}  // namespace

namespace {

QString shippedResource(const QString& name)
{
    QFile file(testsupport::sourceDir() + QStringLiteral("/resources/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The line of `text` that starts with `key`, without the key; empty when there is none.
QString valueOf(const QString& text, const QString& key)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(key))
            return line.mid(key.size());
    }
    return QString();
}

}  // namespace

// Menus and software centres show the program's name and summary in each
// language the program speaks.
TEST(ShippedDesktopFiles, HaveTheSummaryInEveryLanguageOfTheProgram)
{
    const QString desktop = shippedResource(QStringLiteral("tavelor.desktop"));
    const QString metainfo = shippedResource(QStringLiteral("org.tavelor.Tavelor.metainfo.xml"));
    const QString english = valueOf(desktop, QStringLiteral("Comment="));
    ASSERT_FALSE(english.isEmpty());
    for (const char* language : {"de", "es", "fr"}) {
        SCOPED_TRACE(language);
        const QString lang = QString::fromLatin1(language);
        for (const char* key : {"GenericName", "Comment", "Keywords"}) {
            const QString value = valueOf(desktop, QStringLiteral("%1[%2]=").arg(QLatin1String(key), lang));
            EXPECT_FALSE(value.isEmpty()) << key;
        }
        const QString comment = valueOf(desktop, QStringLiteral("Comment[%1]=").arg(lang));
        EXPECT_NE(comment, english);
        EXPECT_TRUE(metainfo.contains(QStringLiteral("<summary xml:lang=\"%1\">%2</summary>").arg(lang, comment)))
            << "the software centre's summary is the menu's comment";
    }
}

// The manual page in each language the program speaks names the program with
// a summary of its own, and the options the program takes.
TEST(ShippedManualPages, ExistInEveryLanguageOfTheProgramWithTheOptions)
{
    const QString english = shippedResource(QStringLiteral("tavelor.1"));
    for (const char* language : {"de", "es", "fr"}) {
        SCOPED_TRACE(language);
        const QString page = shippedResource(QStringLiteral("man/tavelor.%1.1").arg(QLatin1String(language)));
        const QStringList lines = page.split(QLatin1Char('\n'));
        ASSERT_GT(lines.size(), 3);
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("tavelor \\- "))) << lines[2].toStdString();
        EXPECT_FALSE(english.contains(lines[2])) << "the summary is translated";
        for (const char* option : {"\\-\\-help", "\\-\\-version", "\\-\\-calendar", "\\-\\-year"})
            EXPECT_TRUE(page.contains(QLatin1String(option))) << option;
    }
}
