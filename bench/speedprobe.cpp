// Measures what a user of a window program waits for, on a running X server
// (DISPLAY), from outside the program: start-up to the first complete frame
// and peak memory, the time a drawing takes on screen after a click on the
// button, and the CPU the program spends on one rubber-band move. Programs
// given together are run in turn, round after round, and each figure is the
// median over all rounds; beside it, the median of its ratio to the last
// program's figure of the same round.
//
//   speedprobe startup ROUNDS PROGRAM...
//   speedprobe run ROUNDS CLICKS PROGRAM...
//   speedprobe drag ROUNDS MOVES PROGRAM...
//
// Screen updates are seen through the DAMAGE extension on the root window,
// captions through property changes of _NET_WM_NAME; times are taken when
// the event arrives here, on the monotonic clock.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace juliacatalogue::speedprobe {
namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// Where the window's parts are, in client-area pixels.
constexpr int ButtonCentreX = 480 + 44;
constexpr int ButtonCentreY = 36;
constexpr int Pic1Origin = 2; // inside the 2-pixel border

// The window has drawn its last update when nothing changes for this long.
constexpr Ms StartupQuiet{400.0};
constexpr Ms RunQuiet{150.0};
constexpr Ms DragQuiet{50.0};
constexpr Ms EventLimit{5000.0};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// One client of the server, watching every screen update and the windows that
// appear on the root.
class Watcher {
public:
    Watcher()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            throw std::runtime_error("cannot open the display named by DISPLAY");
        int error = 0, major = 0, minor = 0, testEvent = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error))
            throw std::runtime_error("the X server lacks the DAMAGE extension");
        if (!XTestQueryExtension(m_display, &testEvent, &error, &major, &minor))
            throw std::runtime_error("the X server lacks the XTEST extension");
        m_root = DefaultRootWindow(m_display);
        m_netWmName = XInternAtom(m_display, "_NET_WM_NAME", False);
        m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
        m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        m_damage = XDamageCreate(m_display, m_root, XDamageReportRawRectangles);
        XSync(m_display, False);
    }

    ~Watcher()
    {
        XDamageDestroy(m_display, m_damage);
        XCloseDisplay(m_display);
    }

    Watcher(const Watcher &) = delete;
    Watcher &operator=(const Watcher &) = delete;

    struct Event {
        enum Kind { Update, Mapped, Caption, Nothing } kind = Nothing;
        Clock::time_point time;
        Window window = 0;
    };

    // The next event of interest, or none within `limit`.
    Event next(Ms limit)
    {
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(limit);
        for (;;) {
            while (XPending(m_display) > 0) {
                XEvent e{};
                XNextEvent(m_display, &e);
                const auto now = Clock::now();
                if (e.type == m_damageEvent + XDamageNotify)
                    return {Event::Update, now, 0};
                if (e.type == MapNotify && !e.xmap.override_redirect)
                    return {Event::Mapped, now, e.xmap.window};
                if (e.type == PropertyNotify && e.xproperty.atom == m_netWmName)
                    return {Event::Caption, now, e.xproperty.window};
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return {};
            pollfd p{ConnectionNumber(m_display), POLLIN, 0};
            poll(&p, 1, static_cast<int>(left.count()) + 1);
        }
    }

    // Screen updates until none comes for `quiet`; the time of the last one.
    std::optional<Clock::time_point> lastUpdateBefore(Ms quiet, std::optional<Clock::time_point> last = {})
    {
        for (;;) {
            const Event e = next(quiet);
            if (e.kind == Event::Nothing)
                return last;
            if (e.kind == Event::Update)
                last = e.time;
        }
    }

    void watchCaption(Window window)
    {
        XSelectInput(m_display, window, PropertyChangeMask);
        XSync(m_display, False);
    }

    std::string caption(Window window)
    {
        const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        std::string text;
        if (XGetWindowProperty(m_display, window, m_netWmName, 0, 1024, False, utf8, &type, &format, &items, &after,
                               &data)
                == Success
            && data) {
            text.assign(reinterpret_cast<const char *>(data), items);
            XFree(data);
        }
        return text;
    }

    void origin(Window window, int &x, int &y)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_display, window, &attributes);
        Window child = 0;
        XTranslateCoordinates(m_display, window, m_root, 0, 0, &x, &y, &child);
    }

    void moveTo(int x, int y)
    {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XFlush(m_display);
    }

    void button(bool down)
    {
        XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
        XFlush(m_display);
    }

    // As a window manager would when its close button is pressed.
    void close(Window window)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = m_protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(m_deleteWindow);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &e);
        XFlush(m_display);
    }

private:
    Display *m_display = nullptr;
    Window m_root = 0;
    Damage m_damage = 0;
    int m_damageEvent = 0;
    Atom m_netWmName = 0;
    Atom m_deleteWindow = 0;
    Atom m_protocols = 0;
};

// One run of a program under watch, from its start to its end.
class Session {
public:
    Session(Watcher &watcher, const std::string &program) : m_watcher(watcher)
    {
        char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
        m_started = Clock::now();
        if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
            throw std::runtime_error("cannot start " + program);
        for (;;) {
            const Watcher::Event e = watcher.next(EventLimit);
            if (e.kind == Watcher::Event::Nothing)
                throw std::runtime_error(program + " showed no window");
            if (e.kind == Watcher::Event::Mapped) {
                m_window = e.window;
                break;
            }
        }
        const auto last = watcher.lastUpdateBefore(StartupQuiet);
        if (!last)
            throw std::runtime_error(program + " drew nothing");
        m_firstFrame = *last;
        watcher.origin(m_window, m_x, m_y);
    }

    ~Session()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    double startupMs() const { return Ms(m_firstFrame - m_started).count(); }
    Window window() const { return m_window; }
    int x() const { return m_x; }
    int y() const { return m_y; }

    // CPU time of all the program's threads so far, in milliseconds.
    double cpuMs() const
    {
        const std::string folder = "/proc/" + std::to_string(m_pid) + "/task";
        double total = 0.0;
        if (DIR *dir = opendir(folder.c_str())) {
            while (const dirent *entry = readdir(dir)) {
                if (entry->d_name[0] == '.')
                    continue;
                std::ifstream stat(folder + "/" + entry->d_name + "/schedstat");
                double ns = 0.0;
                if (stat >> ns)
                    total += ns / 1e6;
            }
            closedir(dir);
        }
        return total;
    }

    // Closes the window and waits for the program to end; its peak resident
    // memory in kilobytes.
    long closeAndPeakKb()
    {
        m_watcher.close(m_window);
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        rusage usage{};
        int status = 0;
        while (Clock::now() < deadline) {
            const pid_t done = wait4(m_pid, &status, WNOHANG, &usage);
            if (done == m_pid) {
                m_pid = -1;
                return usage.ru_maxrss;
            }
            m_watcher.next(Ms(20.0));
        }
        throw std::runtime_error("the program did not end when its window was closed");
    }

private:
    Watcher &m_watcher;
    pid_t m_pid = -1;
    Window m_window = 0;
    int m_x = 0;
    int m_y = 0;
    Clock::time_point m_started;
    Clock::time_point m_firstFrame;
};

// Each figure of each program, one value per round.
using Figures = std::map<std::string, std::vector<double>>;

// Runs `measure(program, figures)` for every program in every round, in turn,
// the order reversed every other round so that neither program always follows
// the other; then prints each program's median of each figure and, for every
// program but the last, the median over the rounds of its figure divided by
// the last program's of the same round.
template <class Measure>
void roundRobin(int rounds, const std::vector<std::string> &programs, const Measure &measure)
{
    std::vector<Figures> figures(programs.size());
    for (int r = 0; r < rounds; ++r)
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t i = r % 2 ? programs.size() - 1 - k : k;
            measure(programs[i], figures[i]);
        }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        std::printf("%s", programs[i].c_str());
        for (const auto &[name, values] : figures[i])
            std::printf(" %s=%.3f", name.c_str(), median(values));
        if (i + 1 < programs.size())
            for (const auto &[name, values] : figures[i]) {
                const std::vector<double> &reference = figures.back()[name];
                std::vector<double> ratios;
                for (std::size_t r = 0; r < values.size() && r < reference.size(); ++r)
                    ratios.push_back(values[r] / reference[r]);
                std::printf(" %s_ratio=%.3f", name.c_str(), median(ratios));
            }
        std::printf("\n");
    }
}

void startup(Watcher &watcher, int rounds, const std::vector<std::string> &programs)
{
    roundRobin(rounds, programs, [&](const std::string &program, Figures &figures) {
        Session session(watcher, program);
        figures["startup_ms"].push_back(session.startupMs());
        figures["peak_kb"].push_back(static_cast<double>(session.closeAndPeakKb()));
    });
}

// Clicks on the button and times the drawing it starts: from the click to the
// busy caption, from the busy to the resting caption, and from the click to
// the last screen update; a round's figure is the median over its clicks.
void run(Watcher &watcher, int rounds, int clicks, const std::vector<std::string> &programs)
{
    roundRobin(rounds, programs, [&](const std::string &program, Figures &figures) {
        Session session(watcher, program);
        watcher.watchCaption(session.window());
        watcher.moveTo(session.x() + ButtonCentreX, session.y() + ButtonCentreY);
        watcher.lastUpdateBefore(RunQuiet);
        Figures clicked;
        for (int c = 0; c < clicks; ++c) {
            watcher.button(true);
            watcher.lastUpdateBefore(RunQuiet); // the button's pressed face
            const auto released = Clock::now();
            watcher.button(false);
            std::vector<Clock::time_point> captions;
            std::optional<Clock::time_point> lastUpdate;
            while (captions.size() < 2) {
                const Watcher::Event e = watcher.next(EventLimit);
                if (e.kind == Watcher::Event::Nothing)
                    throw std::runtime_error("no busy and resting caption after a click");
                if (e.kind == Watcher::Event::Caption)
                    captions.push_back(e.time);
                else if (e.kind == Watcher::Event::Update)
                    lastUpdate = e.time;
            }
            lastUpdate = watcher.lastUpdateBefore(RunQuiet, lastUpdate);
            clicked["click_to_busy_ms"].push_back(Ms(captions[0] - released).count());
            clicked["busy_to_rest_ms"].push_back(Ms(captions[1] - captions[0]).count());
            clicked["click_to_last_update_ms"].push_back(Ms(*lastUpdate - released).count());
        }
        if (watcher.caption(session.window()).rfind("Cataloga", 0) != 0)
            throw std::runtime_error("the caption did not come back to rest");
        session.closeAndPeakKb();
        for (const auto &[name, values] : clicked)
            figures[name].push_back(median(values));
    });
}

// Presses the left button on the catalogue and moves the mouse `moves` times,
// each time to another point and waiting for the screen update it brings; the
// program's CPU time over all moves, per move.
void drag(Watcher &watcher, int rounds, int moves, const std::vector<std::string> &programs)
{
    roundRobin(rounds, programs, [&](const std::string &program, Figures &figures) {
        Session session(watcher, program);
        const int left = session.x() + Pic1Origin, top = session.y() + Pic1Origin;
        watcher.moveTo(left + 30, top + 30);
        watcher.button(true);
        watcher.lastUpdateBefore(DragQuiet);
        const double before = session.cpuMs();
        for (int m = 0; m < moves; ++m) {
            watcher.moveTo(left + 40 + (m * 37) % 170, top + 40 + (m * 53) % 170);
            for (;;) {
                const Watcher::Event e = watcher.next(EventLimit);
                if (e.kind == Watcher::Event::Nothing)
                    throw std::runtime_error("a move with the button held drew nothing");
                if (e.kind == Watcher::Event::Update)
                    break;
            }
        }
        watcher.lastUpdateBefore(DragQuiet);
        figures["cpu_per_move_ms"].push_back((session.cpuMs() - before) / moves);
        watcher.button(false);
        session.closeAndPeakKb();
    });
}

int usage()
{
    std::fputs("usage: speedprobe startup ROUNDS PROGRAM...\n"
               "       speedprobe run ROUNDS CLICKS PROGRAM...\n"
               "       speedprobe drag ROUNDS MOVES PROGRAM...\n",
               stderr);
    return 2;
}

} // namespace
} // namespace juliacatalogue::speedprobe

int main(int argc, char *argv[])
{
    using namespace juliacatalogue::speedprobe;
    if (argc < 4)
        return usage();
    const std::string mode = argv[1];
    const int rounds = std::atoi(argv[2]);
    const bool counted = mode == "run" || mode == "drag";
    const int count = counted ? std::atoi(argv[3]) : 0;
    const int first = counted ? 4 : 3;
    if (rounds <= 0 || (counted && count <= 0) || first >= argc)
        return usage();
    const std::vector<std::string> programs(argv + first, argv + argc);
    try {
        Watcher watcher;
        if (mode == "startup")
            startup(watcher, rounds, programs);
        else if (mode == "run")
            run(watcher, rounds, count, programs);
        else if (mode == "drag")
            drag(watcher, rounds, count, programs);
        else
            return usage();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "speedprobe: %s\n", e.what());
        return 1;
    }
    return 0;
}
