#include "platform/LockFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString errorText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Whether `fd` is still the file that `path` names.
bool namesOpenFile(const QByteArray& path, int fd)
{
    struct stat opened;
    struct stat named;
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && S_ISREG(opened.st_mode) &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

// Another holder may remove the lock file between this open() and the
// flock(); the lock is then on a file nobody sees, so it is taken again on
// the file that the name gives now.
LockFile::LockFile(const QString& path) : m_path(QFile::encodeName(path))
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            m_state = State::CannotOpen;
            m_failure = errorText();
            return;
        }
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            m_state = errno == EWOULDBLOCK ? State::Busy : State::CannotLock;
            m_failure = errorText();
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        if (namesOpenFile(m_path, m_fd)) {
            m_state = State::Held;
            return;
        }
        ::close(m_fd);
        m_fd = -1;
    }
    m_state = State::KeepsChanging;
}

// Removed while still locked: a process that opened the file meanwhile finds
// that it no longer has that name once it gets the lock, and takes it again.
LockFile::~LockFile()
{
    if (m_fd < 0)
        return;
    ::unlink(m_path.constData());
    ::close(m_fd);
}

void LockFile::write(const QByteArray& text)
{
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0)
        return;
    (void)::pwrite(m_fd, text.constData(), size_t(text.size()), 0);
}

}  // namespace platform
