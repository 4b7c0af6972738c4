#pragma once
// Runs the test executable itself again as a child process, for tests that
// need two real processes. The child sees this process's environment plus
// the given entries; a test file recognises its own entry in a static
// initialiser and runs its child's part there, ending with _exit.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    // entries are "NAME=value"; entries of the same names already in the
    // environment are replaced.
    explicit ChildProcess(const std::vector<std::string>& entries);
    // A child still running is killed and reaped, so no test leaves one behind.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    void Signal(int signal) const;
    // Waits at most timeout for the child to end; false when it is still
    // running. status receives the wait status (WIFEXITED and the rest).
    bool Wait(int& status, std::chrono::milliseconds timeout);
    // The exit code, or -1 when it did not exit normally within timeout.
    int ExitCode(std::chrono::milliseconds timeout);

private:
    pid_t m_pid = -1;
};

}  // namespace testing_support
