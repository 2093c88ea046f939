#include "tests/support/TestSupport.h"

#include <QDir>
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

}  // namespace testsupport
