#include "data/JetFile.h"

#include "data/DatabaseError.h"
#include "data/TableStream.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <stdexcept>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace data {

namespace {

// Generous for any real file: the shipped database loads in well under a second.
// The loader limits its own processor time; this catches one that is stuck otherwise.
constexpr qint64 baseTimeoutMs = 60'000;
constexpr qint64 timeoutMsPerMiB = 5'000;
// Text at most doubles (compressed to UTF-16) plus a few bytes per value; a
// loader that writes far more than that is lost in a damaged file.
constexpr qint64 outputBytesPerFileByte = 256;
constexpr qint64 outputAllowance = 64 << 20;

[[noreturn]] void damaged(const QString& path, const QString& detail)
{
    fail(QStringLiteral("The database '%1' is damaged: %2.").arg(path, detail));
}

[[noreturn]] void unreadable(const QString& path, int error)
{
    fail(QStringLiteral("The database '%1' cannot be read: %2.")
             .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

// The loader program (data/loader/Main.cpp), where the build put it relative
// to the program's folder; the installation keeps the same layout.
QByteArray loaderProgram() { return QFile::encodeName(platform::besideProgram(TAVELOR_TABLE_LOADER)); }

void stopLoader(pid_t pid)
{
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The database's bytes in a file of memory, read from its start: the loader's standard input.
int memoryFileOf(const QByteArray& bytes, const QString& path)
{
    const int fd = ::memfd_create("tavelor-database", MFD_CLOEXEC);
    if (fd < 0)
        unreadable(path, errno);
    if (!platform::writeAll(fd, bytes) || ::lseek(fd, 0, SEEK_SET) != 0) {
        const int error = errno;
        ::close(fd);
        unreadable(path, error);
    }
    return fd;
}

// Everything the loader writes, until it closes its end; throws when it takes
// too long or writes too much.
QByteArray collectOutput(pid_t pid, int fromLoader, qint64 fileSize, const QString& path)
{
    const qint64 timeoutMs = baseTimeoutMs + timeoutMsPerMiB * (fileSize >> 20);
    const qint64 limit = outputAllowance + outputBytesPerFileByte * fileSize;
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    char chunk[1 << 16];
    for (;;) {
        const qint64 left = timeoutMs - clock.elapsed();
        pollfd wanted{fromLoader, POLLIN, 0};
        const int ready = left > 0 ? ::poll(&wanted, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            stopLoader(pid);
            damaged(path, QStringLiteral("reading its tables did not come to an end"));
        }
        const ssize_t got = ::read(fromLoader, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return output;
        output.append(chunk, got);
        if (output.size() > limit) {
            stopLoader(pid);
            damaged(path, QStringLiteral("its tables do not make sense"));
        }
    }
}

// The loader's exit status; 0 too when someone else already collected it, as
// the stream's end mark then tells whether it finished.
int waitForLoader(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return 0;
    }
    return status;
}

// The tables in the loader's output, or a DatabaseError that says why there
// are none: the loader's own message, or how it ended.
std::vector<LoadedTable> decodeTables(const QByteArray& output, int status, const QString& path)
{
    std::vector<LoadedTable> tables;
    try {
        tables = stream::read(output);
    } catch (const std::runtime_error& failure) {
        if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
            damaged(path, QStringLiteral("reading its tables did not come to an end"));
        if (WIFSIGNALED(status))
            damaged(path, QStringLiteral("reading its tables broke off (signal %1)").arg(WTERMSIG(status)));
        damaged(path, QString::fromStdString(failure.what()));
    }
    if (status != 0)
        damaged(path, QStringLiteral("reading its tables failed"));
    return tables;
}

}  // namespace

// A loader process reading every user table of the database whose bytes are
// `bytes` (already checked by checkDatabaseFile), started when this is made.
// Throws DatabaseError naming `path` when it cannot be started.
class TableLoader {
public:
    TableLoader(const QByteArray& bytes, const QString& path, TablesToLoad which);
    ~TableLoader();  // stops a loader whose tables were not taken
    TableLoader(const TableLoader&) = delete;
    TableLoader& operator=(const TableLoader&) = delete;

    // Waits for the loader and returns the tables; once. Throws DatabaseError
    // naming the file when it is damaged.
    std::vector<LoadedTable> tables();

private:
    pid_t m_pid;
    int m_output;  // the program's end of the pipe the loader writes the tables into
    qint64 m_fileSize;
    QString m_path;
    bool m_ended = false;
};

// Starts the loader, which reads `bytes` and writes the tables into a pipe.
TableLoader::TableLoader(const QByteArray& bytes, const QString& path, TablesToLoad which)
    : m_pid(-1), m_output(-1), m_fileSize(bytes.size()), m_path(path)
{
    const int input = memoryFileOf(bytes, path);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(input);
        unreadable(path, error);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int error = posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    if (error == 0)
        error = posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    QByteArray program = loaderProgram();
    char small[] = "small";
    char* const arguments[] = {program.data(), which == TablesToLoad::SmallOnes ? small : nullptr, nullptr};
    if (error == 0)
        error = ::posix_spawn(&m_pid, program.constData(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input);
    ::close(fds[1]);
    if (error != 0) {
        ::close(fds[0]);
        fail(QStringLiteral("The database '%1' cannot be read: the program that reads it, %2, cannot be started (%3); "
                            "reinstall Tavelor.")
                 .arg(path, QFile::decodeName(program), QString::fromLocal8Bit(std::strerror(error))));
    }
    m_output = fds[0];
}

TableLoader::~TableLoader()
{
    ::close(m_output);
    if (!m_ended)
        stopLoader(m_pid);
}

std::vector<LoadedTable> TableLoader::tables()
{
    m_ended = true;  // collectOutput stops a loader it gives up on; otherwise it is waited for below
    const QByteArray output = collectOutput(m_pid, m_output, m_fileSize, m_path);
    return decodeTables(output, waitForLoader(m_pid), m_path);
}

std::vector<LoadedTable> loadTables(const QByteArray& bytes, const QString& path, TablesToLoad which)
{
    return TableLoader(bytes, path, which).tables();
}

}  // namespace data
