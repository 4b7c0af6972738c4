#pragma once
// Runs another program as a child process with this process's environment,
// its standard output and error going to two files, for tests that start a
// real program the way a user would. A child still running when the object
// goes is killed and reaped.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class ProgramProcess {
public:
    ProgramProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& outputFolder);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    bool Running();
    // The exit code, or -1 when it did not exit normally within timeout.
    int ExitCode(std::chrono::milliseconds timeout);
    std::string StandardError() const;
    std::string StandardOutput() const;
    // Waits (generously bounded) until the error output holds `text`; false
    // when the program ended or the bound passed first.
    bool WaitForError(const std::string& text);

private:
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_ended = false;
    std::filesystem::path m_out;
    std::filesystem::path m_err;
};

}  // namespace testing_support
