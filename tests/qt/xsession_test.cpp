#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The fields of a process's /proc/PID/stat line: its name, its state and
// its parent; an empty name if there is no such process.
struct ProcessStat {
    std::string name;
    char state = 0;
    pid_t parent = 0;
};

ProcessStat statOf(const std::string &pid)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    ProcessStat result;
    const auto opening = std::getline(stat, line) ? line.find('(') : std::string::npos;
    const auto closing = line.rfind(')');
    if (opening == std::string::npos || closing == std::string::npos || closing < opening)
        return result;
    std::istringstream rest(line.substr(closing + 1));
    long parent = 0;
    rest >> result.state >> parent;
    result.name = line.substr(opening + 1, closing - opening - 1);
    result.parent = static_cast<pid_t>(parent);
    return result;
}

// The Xvfb that the process started, or 0: among the children of its one
// thread.
pid_t serverOf(pid_t parent)
{
    std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
    for (long child = 0; children >> child;)
        if (statOf(std::to_string(child)).name == "Xvfb")
            return static_cast<pid_t>(child);
    return 0;
}

// Whether the process runs: there, and no zombie waiting to be reaped.
bool running(pid_t pid)
{
    const ProcessStat stat = statOf(std::to_string(pid));
    return !stat.name.empty() && stat.state != 'Z';
}

} // namespace

// A test program that aborts leaves no X server of its own behind.
TEST(VirtualDisplayTest, EndsWithTheProgramThatStartedItEvenOneThatNeverCleansUp)
{
    int toOrphan[2] = {-1, -1};
    int fromOrphan[2] = {-1, -1};
    ASSERT_EQ(::pipe(toOrphan), 0);
    ASSERT_EQ(::pipe(fromOrphan), 0);
    const pid_t orphan = ::fork();
    ASSERT_GE(orphan, 0);
    if (orphan == 0) {
        ::dup2(toOrphan[0], STDIN_FILENO);
        ::dup2(fromOrphan[1], STDOUT_FILENO);
        for (const int end : {toOrphan[0], toOrphan[1], fromOrphan[0], fromOrphan[1]})
            ::close(end);
        ::execl(JULIA_CATALOGUE_ORPHAN, JULIA_CATALOGUE_ORPHAN, static_cast<char *>(nullptr));
        std::_Exit(127);
    }
    ::close(toOrphan[0]);
    ::close(fromOrphan[1]);
    // Its display, and the server's process while the program still runs.
    std::string display;
    char c = 0;
    while (::read(fromOrphan[0], &c, 1) == 1 && c != '\n')
        display += c;
    ::close(fromOrphan[0]);
    const pid_t server = display.size() > 1 && display[0] == ':' ? serverOf(orphan) : 0;
    const bool served = server > 0 && running(server);
    ::close(toOrphan[1]); // the program ends now
    int status = 0;
    ASSERT_EQ(::waitpid(orphan, &status, 0), orphan);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "status " << status;
    ASSERT_TRUE(served) << "no server running for the display \"" << display << "\"";

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (running(server) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool left = running(server);
    if (left)
        ::kill(server, SIGTERM);
    EXPECT_FALSE(left) << "Xvfb " << server << " on " << display << " outlived the program that started it";
}
