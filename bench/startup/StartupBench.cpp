// Times the start of the program under X: from exec until its first window is
// mapped, alternately for Tavelor, for a bare Qt window of the same size
// (bare_window), for that window holding a line of text, and for the program's
// first page drawn alone (first_page), and prints the medians and the
// program's ratios to each. Each child is killed
// once its window is mapped; the first round of each warms the caches and is
// not counted.
//
//   startup_bench [rounds] [program]   (default: 20 rounds, the built tavelor)
//
// Needs an X server in DISPLAY with no window manager; run.sh starts Xvfb.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int TimeoutMs = 60000;

struct Mapped {
    double ms = 0;
    double cpuMs = 0;  // processor time of the child (and of children it waited for) until it was killed
    long pageFaults = 0;
    int width = 0;
    int height = 0;
};

class Display {
public:
    Display()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            std::fprintf(stderr, "startup_bench: no X display (run it through bench/startup/run.sh)\n");
            std::exit(2);
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        drain();
    }
    ~Display() { xcb_disconnect(m_connection); }

    // Waits for the first top-level window a child maps; false after the time limit.
    bool waitForMap(Clock::time_point start, Mapped& mapped)
    {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool isMap = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (isMap && !map->override_redirect) {
                    mapped.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    sizeOf(map->window, mapped);
                    std::free(event);
                    return true;
                }
                std::free(event);
            }
            const int left = TimeoutMs - int(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            pollfd wanted{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            if (left <= 0 || ::poll(&wanted, 1, left) <= 0 || xcb_connection_has_error(m_connection))
                return false;
        }
    }

    // Lets the server finish with a killed child's windows, and forgets their events.
    void drain()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

private:
    void sizeOf(xcb_window_t window, Mapped& mapped)
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (geometry) {
            mapped.width = geometry->width;
            mapped.height = geometry->height;
            std::free(geometry);
        }
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
};

// Starts `argv`, times it until its window is mapped, then kills it.
Mapped timeStart(Display& display, const std::vector<std::string>& argv, const std::string& runtimeDir)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    Mapped mapped;
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s\n", args[0]);
        std::exit(2);
    }
    const bool shown = display.waitForMap(start, mapped);
    ::kill(pid, SIGKILL);
    rusage usage{};
    ::wait4(pid, nullptr, 0, &usage);
    mapped.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                   + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    mapped.pageFaults = usage.ru_minflt + usage.ru_majflt;
    posix_spawn_file_actions_destroy(&actions);
    display.drain();
    // A killed copy leaves its single-instance lock; the next one starts as the first.
    for (const auto& entry : std::filesystem::directory_iterator(runtimeDir))
        std::filesystem::remove_all(entry.path());
    if (!shown) {
        std::fprintf(stderr, "startup_bench: %s showed no window within %d s\n", args[0], TimeoutMs / 1000);
        std::exit(1);
    }
    return mapped;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A private home, configuration and runtime folder, shared by all programs so
// that all find the same (system) font caches. The runtime folder is in
// memory where the machine has a memory file system, as a desktop's
// /run/user/<uid> is: the program's single-instance lock lives there, and on a
// disk it would wait for the lock file to be written through.
struct Folders {
    std::string root;
    std::string runtime;
};

Folders privateFolders()
{
    char pattern[] = "/tmp/startup_bench.XXXXXX";
    const std::string root = ::mkdtemp(pattern);
    for (const char* sub : {"/home", "/config"})
        std::filesystem::create_directory(root + sub);
    char inMemory[] = "/dev/shm/startup_bench.XXXXXX";
    const char* runtime = std::filesystem::is_directory("/dev/shm") ? ::mkdtemp(inMemory) : nullptr;
    const std::string runtimeDir = runtime ? runtime : root + "/runtime";
    std::filesystem::create_directory(runtimeDir);
    std::filesystem::permissions(runtimeDir, std::filesystem::perms::owner_all);
    ::setenv("HOME", (root + "/home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    ::unsetenv("QT_QPA_PLATFORM");
    return {root, runtimeDir};
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    const std::string program = argc > 2 ? argv[2] : TAVELOR_PROGRAM;
    const Folders folders = privateFolders();
    const std::string& runtimeDir = folders.runtime;
    Display display;

    std::vector<double> programMs, programCpu;
    std::vector<double> bareMs, bareCpu;
    std::vector<double> textMs, textCpu;
    std::vector<double> pageMs, pageCpu;
    Mapped window;
    for (int round = 0; round < rounds + 1; ++round) {
        window = timeStart(display, {program}, runtimeDir);
        const std::string width = std::to_string(window.width), height = std::to_string(window.height);
        const Mapped bare = timeStart(display, {BARE_WINDOW, width, height}, runtimeDir);
        const Mapped withText = timeStart(display, {BARE_WINDOW, width, height, "text"}, runtimeDir);
        const Mapped page = timeStart(display, {FIRST_PAGE, width, height}, runtimeDir);
        if (bare.width != window.width || bare.height != window.height) {
            std::fprintf(stderr, "startup_bench: the bare window is %dx%d, the program's %dx%d\n", bare.width,
                         bare.height, window.width, window.height);
            return 1;
        }
        if (round == 0)
            continue;  // warm-up
        programMs.push_back(window.ms);
        programCpu.push_back(window.cpuMs);
        bareMs.push_back(bare.ms);
        bareCpu.push_back(bare.cpuMs);
        textMs.push_back(withText.ms);
        textCpu.push_back(withText.cpuMs);
        pageMs.push_back(page.ms);
        pageCpu.push_back(page.cpuMs);
        std::printf("round %2d: program %7.1f ms (processor %6.1f ms, %5ld page faults), "
                    "bare window %7.1f ms (processor %6.1f ms, %5ld page faults), with a line of text %7.1f ms, "
                    "first page alone %7.1f ms\n",
                    round, window.ms, window.cpuMs, window.pageFaults, bare.ms, bare.cpuMs, bare.pageFaults,
                    withText.ms, page.ms);
    }
    std::filesystem::remove_all(folders.root);
    std::filesystem::remove_all(folders.runtime);
    const double programMedian = median(programMs);
    const double bareMedian = median(bareMs);
    std::printf("exec until a %dx%d window is mapped, median of %d rounds: program %.1f ms, bare Qt window %.1f ms, "
                "ratio %.2f\n",
                window.width, window.height, rounds, programMedian, bareMedian, programMedian / bareMedian);
    // Less sensitive to other work on the machine than the wall clock.
    std::printf("processor time until then, median: program %.1f ms, bare Qt window %.1f ms, ratio %.2f\n",
                median(programCpu), median(bareCpu), median(programCpu) / median(bareCpu));
    std::printf("the bare window with a line of text: %.1f ms (processor %.1f ms); the program's ratio to it %.2f "
                "(processor %.2f)\n",
                median(textMs), median(textCpu), programMedian / median(textMs),
                median(programCpu) / median(textCpu));
    std::printf("the first page alone: %.1f ms (processor %.1f ms), %.2f times the line of text; the program's "
                "ratio to it %.2f (processor %.2f)\n",
                median(pageMs), median(pageCpu), median(pageMs) / median(textMs), programMedian / median(pageMs),
                median(programCpu) / median(pageCpu));
    return 0;
}
