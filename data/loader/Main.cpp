// The table loader: a small program of its own, without Qt, that the program
// starts for every database it opens. It reads the database's bytes from
// standard input, writes its tables to standard output in the stream of
// TableStreamWriter.h and ends; a damaged file that makes libmdb crash, loop or
// write warnings can only end this process. Its exit status: 0 when it wrote
// the tables or the error that stopped it, 2 when the program stopped reading,
// 3 when it could not start its work.
//   tavelor-table-loader [small]   (small: only the tables of at most 1000 records)
#include "data/loader/JetTableReader.h"
#include "data/loader/TableStreamWriter.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Generous for any real file: the shipped database loads in well under a
// second of processor time. The limit catches a loader that loops however
// busy the machine is; the program's own clock catches one that is stuck otherwise.
constexpr rlim_t baseCpuSeconds = 2;
constexpr rlim_t cpuSecondsPerMiB = 1;
// A small table: settings, texts, a list of years. The holidays are thousands.
constexpr unsigned smallTableRows = 1000;

// The database's bytes. The program hands them in a file of memory, which is
// mapped, so that only the pages libmdb reads are touched (the small tables
// are a few of them); any other input is read.
std::string_view inputBytes()
{
    struct stat status {};
    if (::fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        void* mapped = ::mmap(nullptr, std::size_t(status.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE, STDIN_FILENO, 0);
        if (mapped != MAP_FAILED)
            return {static_cast<const char*>(mapped), std::size_t(status.st_size)};
    }
    static std::string bytes;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ::_exit(3);
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "small") != 0))
        return 3;
    const unsigned maxRows = argc == 2 ? smallTableRows : ~0u;
    const int out = ::dup(STDOUT_FILENO);
    // libmdb reports problems on stdout and stderr; the error in the stream says enough.
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (out < 0 || devNull < 0)
        return 3;
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
    ::signal(SIGPIPE, SIG_DFL);
    const std::string_view bytes = inputBytes();
    const rlim_t cpuSeconds = baseCpuSeconds + cpuSecondsPerMiB * (rlim_t(bytes.size()) >> 20);
    const rlimit cpuLimit{cpuSeconds, cpuSeconds + 1};
    ::setrlimit(RLIMIT_CPU, &cpuLimit);
    const rlimit noCoreFile{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCoreFile);
    try {
        data::stream::Writer writer(out);
        data::readTablesWithLibmdb(bytes.data(), bytes.size(), writer, maxRows);
        return writer.failed() ? 2 : 0;
    } catch (...) {
        return 3;
    }
}
