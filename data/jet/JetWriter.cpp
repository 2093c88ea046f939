#include "data/jet/JetWriter.h"

#include "data/jet/JetDatabase.h"

#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

namespace jet {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw WriteError(message.toStdString());
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void saveAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("%1: cannot write the file: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size())
        fail(QStringLiteral("%1: cannot write the file: %2").arg(path, file.errorString()));
    if (!file.commit())
        fail(QStringLiteral("%1: cannot write the file: %2").arg(path, file.errorString()));
    syncFolder(QFileInfo(path).absolutePath());
}

}  // namespace

void writeDatabase(const QString& path, const std::vector<Table>& tables, const DatabaseOptions& options)
{
    saveAtomically(path, detail::buildDatabase(tables, options));
}

}  // namespace jet
