#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <QLabel>
#include <QProcessEnvironment>
#include <QTextDocument>
#include <stdexcept>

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

QByteArray readSharedFixture(const QString& relativePath)
{
    const QString path = sharedFixture(relativePath);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The shared test fixture " + path.toStdString() +
                                 " cannot be read: " + file.errorString().toStdString());
    return file.readAll();
}

bool showsTextAsWritten(const QLabel& label)
{
    switch (label.textFormat()) {
    case Qt::PlainText:
        return true;
    case Qt::AutoText:
        return !Qt::mightBeRichText(label.text());
    default:
        return false;
    }
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size()) << qPrintable(path);
}

}  // namespace testsupport
