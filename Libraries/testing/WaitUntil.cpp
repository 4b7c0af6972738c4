#include "testing/WaitUntil.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace testing_support {

bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

pid_t CurrentSystemThreadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

bool IsThreadBlocked(pid_t systemThreadId)
{
    if (systemThreadId <= 0)
        return false;
    std::ifstream stat("/proc/self/task/" + std::to_string(systemThreadId) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // "tid (name) state ...": the name may hold spaces and parentheses, so
    // the state follows the last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return false;
    const char state = line[close + 2];
    return state == 'S' || state == 'D';
}

}  // namespace testing_support
