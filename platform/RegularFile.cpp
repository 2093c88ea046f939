#include "platform/RegularFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Reads what `fd` holds, at most maxSize + 1 bytes; empty `refusal` when all was read.
void readAll(int fd, qint64 maxSize, FileRead& file)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.refusal = QStringLiteral("it cannot be read (%1)").arg(errorText(errno));
            return;
        }
        if (got == 0)
            return;
        file.bytes.append(buffer, got);
        if (file.bytes.size() > maxSize) {
            file.refusal = tooLargeFile(file.bytes.size(), maxSize);
            return;
        }
    }
}

}  // namespace

FileRead readRegularFile(const QString& path, qint64 maxSize, Links links)
{
    FileRead file;
    if (path.contains(QChar(0))) {
        file.refusal = QStringLiteral("its name holds a NUL character, which no file name can hold");
        return file;
    }
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            file.missing = true;
        else if (error == ELOOP && links == Links::Refuse)
            file.refusal = QStringLiteral("it is a link");
        else
            file.refusal = QStringLiteral("it cannot be opened (%1)").arg(errorText(error));
        return file;
    }
    file = readOpenFile(fd, maxSize);
    ::close(fd);
    return file;
}

FileRead readOpenFile(int fd, qint64 maxSize)
{
    FileRead file;
    if (::fstat(fd, &file.status) != 0)
        file.refusal = QStringLiteral("it cannot be examined (%1)").arg(errorText(errno));
    else if (!S_ISREG(file.status.st_mode))
        file.refusal = kindOfFile(file.status.st_mode);
    else if (file.status.st_size > maxSize)
        file.refusal = tooLargeFile(file.status.st_size, maxSize);
    else
        readAll(fd, maxSize, file);
    if (!file.refusal.isEmpty())
        file.bytes.clear();
    return file;
}

QString kindOfFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device");
    if (S_ISLNK(mode))
        return QStringLiteral("it is a link that leads to no file");
    return QStringLiteral("it is not a regular file");
}

QString tooLargeFile(qint64 size, qint64 maxSize)
{
    return QStringLiteral("it is larger (%1 bytes) than the %2 MB that Tavelor reads").arg(size).arg(maxSize >> 20);
}

QString printablePath(const QString& path)
{
    QString shown;
    shown.reserve(path.size());
    for (const QChar c : path) {
        const char16_t u = c.unicode();
        if (u == 0)
            shown += QStringLiteral("\\0");
        else if (u == u'\n')
            shown += QStringLiteral("\\n");
        else if (u == u'\r')
            shown += QStringLiteral("\\r");
        else if (u == u'\t')
            shown += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7f)
            shown += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace platform
