// Starts a program on the X server named by DISPLAY and measures it from the
// outside: the time from exec to the server's MapNotify for its first top-level
// window (under a window manager, for the frame that holds it: the map that
// shows it), its resident memory once it has settled, and the CPU it uses while
// nothing happens; and the time to the first paint of that window (the X
// server's first damage to it, which a window without a background takes only
// from the program's own drawing). Prints one line:
//   start_ms=... start_cpu_ms=... paint_ms=... rss_kb=... idle_cpu_ms=... idle_wakeups=...
// start_cpu_ms is the CPU the program had used by then, all threads together.
//
// map_timer [--settle-ms N] [--idle-ms N] [--timeout-ms N] -- program [arguments...]

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The command holds pointers into main's argv, followed by a null once parse is done.
struct Options {
    std::chrono::milliseconds settle{1000};
    std::chrono::milliseconds idle{3000};
    std::chrono::milliseconds timeout{20000};
    std::vector<char*> command;
};

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "map_timer: %s\n", message.c_str());
    std::exit(2);
}

Options parse(int argc, char* argv[])
{
    Options options;
    int i = 1;
    // Options come in pairs of name and value until "--"; what follows belongs to the program,
    // even if it looks like an option here.
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            fail("missing value after " + std::string(arg));
        const std::chrono::milliseconds value{std::atol(argv[++i])};
        if (arg == "--settle-ms")
            options.settle = value;
        else if (arg == "--idle-ms")
            options.idle = value;
        else if (arg == "--timeout-ms")
            options.timeout = value;
        else
            fail("unknown option " + std::string(arg));
    }
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty())
        fail("usage: map_timer [--settle-ms N] [--idle-ms N] [--timeout-ms N] -- program [arguments...]");
    // execvp finds the end of the arguments by this null. It is added after the check for an empty
    // command, which it would otherwise hide.
    options.command.push_back(nullptr);
    return options;
}

// xcb hands out replies, errors and events from malloc, so they must go back through free, not
// delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Waits for the server's answer. The 0 asks it to create the atom if it does not exist yet; a
// failed request gives XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Reads one 32-bit item of the property. A window without it, or with another format, gives no
// pid, which compares unequal to any number.
std::optional<std::uint32_t> windowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    std::uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
    return pid;
}

// Whether `window` is one of the program's, or a manager's frame around one:
// a reparenting manager maps the frame, with the program's window inside it,
// a level or two down.
bool holdsWindowOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, std::uint32_t pid,
                   int levels = 3)
{
    if (windowPid(connection, window, pidAtom) == pid)
        return true;
    if (levels == 0)
        return false;
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (holdsWindowOf(connection, children[i], pidAtom, pid, levels - 1))
            return true;
    return false;
}

// utime + stime of the whole process, in clock ticks.
long cpuTicks(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The program's name stands in parentheses and may itself hold spaces or a ")", so the search
    // is for the last one. In "42 (a b) S 1", skipping two characters lands on "S", field 3.
    const auto afterName = text.rfind(')');
    if (afterName == std::string::npos)
        fail("cannot read /proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(text.substr(afterName + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    // Fields 3 to 13 come first; utime and stime are fields 14 and 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::stol(field);
        else if (n == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

// The colon must follow at once, so a name that is only the start of a longer one does not match.
// atol skips the blanks before the number and stops at the unit after it; -1 means no such line.
long statusField(const std::filesystem::path& status, std::string_view name)
{
    std::ifstream file(status);
    std::string line;
    while (std::getline(file, line))
        if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':')
            return std::atol(line.c_str() + name.size() + 1);
    return -1;
}

// Voluntary and involuntary context switches summed over every thread: each
// wake-up of any thread, however short, counts one.
long wakeups(pid_t pid)
{
    long total = 0;
    std::error_code error;
    // With the error argument, a task directory that cannot be opened gives an empty loop instead
    // of an exception.
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        total += statusField(task.path() / "status", "voluntary_ctxt_switches");
        total += statusField(task.path() / "status", "nonvoluntary_ctxt_switches");
    }
    return total;
}

// The time every thread of the process has run on a CPU so far, in nanoseconds.
long long onCpuNs(pid_t pid)
{
    long long total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        // The first number in schedstat is the time run in nanoseconds, much finer than the clock
        // ticks cpuTicks counts.
        std::ifstream file(task.path() / "schedstat");
        long long ns = 0;
        if (file >> ns)
            total += ns;
    }
    return total;
}

} // namespace

int main(int argc, char* argv[])
{
    const Options options = parse(argc, argv);

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        fail("cannot connect to the X server");
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t pidAtom = internAtom(connection, "_NET_WM_PID");
    const Reply<xcb_damage_query_version_reply_t> damageVersion(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damageVersion || !damage || !damage->present)
        fail("the X server has no DAMAGE extension");

    // Every creation and map of a child of the root window, that is of every top-level window.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const Reply<xcb_generic_error_t> maskError(xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask)));
    if (maskError)
        fail("cannot watch the root window");
    const int xFd = xcb_get_file_descriptor(connection);

    const Clock::time_point started = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        close(xFd);
        execvp(options.command[0], options.command.data());
        std::fprintf(stderr, "map_timer: cannot run %s: %s\n", options.command[0], std::strerror(errno));
        _exit(127);
    }
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));

    std::optional<Clock::time_point> mapped;
    std::optional<Clock::time_point> painted;
    long long cpuToMapNs = 0;
    while (!mapped || !painted) {
        const auto left =
            options.timeout - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            fail(mapped ? "the program painted no window in time" : "the program mapped no window in time");
        }
        pollfd fds[2] = {{xFd, POLLIN, 0}, {pidFd, POLLIN, 0}};
        const int ready = poll(fds, pidFd >= 0 ? 2 : 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            fail("poll failed");
        if (pidFd >= 0 && (fds[1].revents & POLLIN) != 0)
            fail("the program ended before it mapped and painted a window");
        while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(raw);
            const Clock::time_point at = Clock::now();
            const std::uint8_t type = event->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY) {
                // Watched for damage from its creation, before anything can draw in it.
                const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
                if (!created->override_redirect)
                    xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
            } else if (type == XCB_MAP_NOTIFY && !mapped) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
                if (!map->override_redirect &&
                    holdsWindowOf(connection, map->window, pidAtom, static_cast<std::uint32_t>(pid))) {
                    mapped = at;
                    cpuToMapNs = onCpuNs(pid);
                }
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && mapped && !painted) {
                const auto* drawn = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
                if (windowPid(connection, drawn->drawable, pidAtom) == static_cast<std::uint32_t>(pid))
                    painted = at;
            }
        }
        if (xcb_connection_has_error(connection))
            fail("lost the X server");
    }

    std::this_thread::sleep_for(options.settle);
    const long rssKb = statusField("/proc/" + std::to_string(pid) + "/status", "VmRSS");
    const long ticksBefore = cpuTicks(pid);
    const long wakeupsBefore = wakeups(pid);
    std::this_thread::sleep_for(options.idle);
    const long ticksAfter = cpuTicks(pid);
    const long wakeupsAfter = wakeups(pid);

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    xcb_disconnect(connection);

    const double startMs = std::chrono::duration<double, std::milli>(*mapped - started).count();
    const double paintMs = std::chrono::duration<double, std::milli>(*painted - started).count();
    const double idleCpuMs =
        static_cast<double>(ticksAfter - ticksBefore) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("start_ms=%.3f start_cpu_ms=%.3f paint_ms=%.3f rss_kb=%ld idle_cpu_ms=%.0f idle_wakeups=%ld\n", startMs,
                static_cast<double>(cpuToMapNs) / 1e6, paintMs, rssKb, idleCpuMs, wakeupsAfter - wakeupsBefore);
    return 0;
}
