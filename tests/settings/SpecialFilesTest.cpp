// Tavelor.conf, the registry file that RegistryPath names and the holiday
// database of the desktop's language (dates.<language>.hdx), when they are
// something other than a regular file of a bounded size: a named pipe, a link
// to a device that never ends, a file far larger than any such file. The program says which
// file it cannot read and why, at once, instead of waiting or filling memory.
#include "platform/SettingsFile.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString userConfig()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor/Tavelor.conf"));
}

// What the probe prints for `mode` and its arguments; a probe that waits for
// more than 20 seconds fails the test (it would wait for good on a pipe).
QString probe(const char* mode, const QStringList& arguments = {})
{
    QProcess process;
    process.start(qEnvironmentVariable("SPECIAL_FILE_PROBE"), QStringList{QString::fromLatin1(mode)} + arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the probe did not end within 20 s";
        return QString();
    }
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Kind {
    const char* what;
    std::function<void(const QString&)> make;
    const char* reason;
};

void makeFifo(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

void linkToZero(const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }

// A file one byte above `limit`, without writing its bytes.
void makeLarger(const QString& path, qint64 limit)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(limit + 1));
}

// The size above which a holiday database is refused (an Access file ends at 2 GB).
constexpr qint64 MaxDatabaseSize = qint64(2) << 30;

TEST(SpecialFiles, SettingsRegistryAndLanguageDatabaseFilesThatAreNoBoundedRegularFileAreNamedAndRefusedAtOnce)
{
    const Kind kinds[] = {
        {"a named pipe", makeFifo, "named pipe"},
        {"a link to /dev/zero", linkToZero, "device"},
        {"a file above the size limit", nullptr, "larger"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(QFileInfo(userConfig()).absolutePath());
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        {
            SCOPED_TRACE("Tavelor.conf");
            const QString config = userConfig();
            QFile::remove(config);
            if (kind.make)
                kind.make(config);
            else
                makeLarger(config, platform::MaxSettingsFileSize);
            const QString told = probe("settings");
            EXPECT_TRUE(told.contains(config)) << told.toStdString();
            EXPECT_TRUE(told.contains(QString::fromLatin1(kind.reason))) << told.toStdString();
            QFile::remove(config);
        }
        {
            SCOPED_TRACE("registry file");
            const QString registry = dir.filePath(QStringLiteral("registry-%1.reg").arg(&kind - kinds));
            if (kind.make)
                kind.make(registry);
            else
                makeLarger(registry, platform::registry::MaxRegistryFileSize);
            testsupport::writeFile(userConfig(), "[General]\nRegistryPath=" + registry.toUtf8() + "\n");
            const QStringList told = probe("registry").split(QLatin1Char('\n'));
            ASSERT_GE(told.size(), 2) << told.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(told[0], QStringLiteral("System Information Is Unavailable At This Time"));
            EXPECT_TRUE(told[1].contains(registry)) << told[1].toStdString();
            EXPECT_TRUE(told[1].contains(QString::fromLatin1(kind.reason))) << told[1].toStdString();
            QFile::remove(userConfig());
        }
        {
            SCOPED_TRACE("holiday database of the desktop's language");
            const QString folder = dir.filePath(QStringLiteral("databases-%1").arg(&kind - kinds));
            ASSERT_TRUE(QDir().mkpath(folder));
            testsupport::writeFile(folder + QStringLiteral("/dates.hdx"), "the English one, not asked for");
            const QString german = folder + QStringLiteral("/dates.de.hdx");
            if (kind.make)
                kind.make(german);
            else
                makeLarger(german, MaxDatabaseSize);
            const QString told = probe("database", {folder + QStringLiteral("/dates.hdx"), QStringLiteral("de")});
            EXPECT_TRUE(told.contains(german)) << told.toStdString();
            EXPECT_TRUE(told.contains(QString::fromLatin1(kind.reason))) << told.toStdString();
        }
    }
}

}  // namespace
