#include "testing/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {

bool SameName(const char* entry, const std::string& other)
{
    const std::size_t length = other.find('=');
    return length != std::string::npos && std::strncmp(entry, other.c_str(), length + 1) == 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& entries)
{
    std::vector<std::string> environment = entries;
    for (char** entry = environ; *entry; ++entry) {
        bool replaced = false;
        for (const std::string& own : entries)
            replaced = replaced || SameName(*entry, own);
        if (!replaced)
            environment.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    if (posix_spawn(&m_pid, self, nullptr, nullptr, argv, envp.data()) != 0)
        m_pid = -1;
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

void ChildProcess::Signal(int signal) const
{
    if (m_pid > 0)
        ::kill(m_pid, signal);
}

bool ChildProcess::Wait(int& status, std::chrono::milliseconds timeout)
{
    if (m_pid <= 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int ChildProcess::ExitCode(std::chrono::milliseconds timeout)
{
    int status = 0;
    if (!Wait(status, timeout))
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
