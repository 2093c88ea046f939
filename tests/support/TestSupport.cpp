#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <QProcessEnvironment>

namespace testsupport {

namespace {
QString fromEnvironment(const char* name, const char* fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}
}  // namespace

QString sourceDir() { return fromEnvironment("TAVELOR_SOURCE_DIR", "."); }

QString binaryDir() { return fromEnvironment("TAVELOR_BINARY_DIR", "."); }

QString sharedFixture(const QString& relativePath)
{
    return QDir(sourceDir()).absoluteFilePath(QStringLiteral("../shared/fixtures/") + relativePath);
}

QString pythonProgram()
{
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFile::exists(debian) ? debian : QStringLiteral("python3");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size()) << qPrintable(path);
}

}  // namespace testsupport
