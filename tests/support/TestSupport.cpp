#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <QLabel>
#include <QProcessEnvironment>
#include <sys/stat.h>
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

void reachPrivateFiles(const QString& programFolder)
{
    const QString link = QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(TAVELOR_PRIVATE_DIR));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path())) << link.toStdString();
    ASSERT_TRUE(QFile::link(QStringLiteral(TAVELOR_PRIVATE_BUILD_DIR), link)) << link.toStdString();
}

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

ReachableFolder::ReachableFolder()
{
    const QString isolation = QFileInfo(QDir::tempPath()).absolutePath();
    for (QString dir = QFileInfo(folder.path()).absolutePath(); dir.startsWith(isolation);
         dir = QFileInfo(dir).absolutePath()) {
        struct stat st;
        const QByteArray name = QFile::encodeName(dir);
        if (::stat(name.constData(), &st) == 0 && !(st.st_mode & S_IXOTH)) {
            ::chmod(name.constData(), (st.st_mode & 07777) | S_IXOTH);
            opened.emplace_back(name, st.st_mode & 07777);
        }
        if (dir == isolation)
            break;
    }
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
}

ReachableFolder::~ReachableFolder()
{
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
        ::chmod(it->first.constData(), it->second);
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

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList folderSnapshot(const QString& folder)
{
    QStringList lines;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            lines << path + QStringLiteral(" vanished");
            continue;
        }
        QString line = QStringLiteral("%1 type %2 mode %3 owner %4:%5")
                           .arg(QDir(folder).relativeFilePath(path))
                           .arg(st.st_mode & S_IFMT, 0, 8)
                           .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'))
                           .arg(st.st_uid)
                           .arg(st.st_gid);
        if (S_ISREG(st.st_mode)) {
            QFile file(path);
            QCryptographicHash digest(QCryptographicHash::Sha256);
            if (file.open(QIODevice::ReadOnly))
                digest.addData(&file);
            line += QStringLiteral(" size %1 sha256 %2").arg(st.st_size).arg(QString::fromLatin1(digest.result().toHex()));
        } else if (S_ISLNK(st.st_mode)) {
            line += QStringLiteral(" link to ") + QFileInfo(path).symLinkTarget();
        }
        lines << line;
    }
    lines.sort();
    return lines;
}

}  // namespace testsupport
