#include "app/companion/PeerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

extern char** environ;

PeerProcess::PeerProcess(std::filesystem::path program) : m_program(std::move(program)) {}

PeerProcess::~PeerProcess() { ReapEnded(); }

bool PeerProcess::Start(const std::vector<std::string>& arguments)
{
    ReapEnded();
    if (m_program.empty())
        return false;
    std::string path = m_program.string();
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    argv.push_back(path.data());
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    m_started.push_back(pid);
    if (arguments.empty())
        m_peer = pid;
    return true;
}

bool PeerProcess::IsRunning()
{
    ReapEnded();
    if (m_peer > 0)
        return true;
    if (m_program.empty())
        return false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const pid_t pid = static_cast<pid_t>(std::strtol(name.c_str(), nullptr, 10));
        if (pid != ::getpid() && RunsProgram(pid, m_program))
            return true;
    }
    return false;
}

bool PeerProcess::KillStartedPeer()
{
    ReapEnded();
    if (m_peer <= 0)
        return false;
    ::kill(m_peer, SIGKILL);
    int status = 0;
    if (::waitpid(m_peer, &status, 0) == m_peer)
        m_started.erase(std::remove(m_started.begin(), m_started.end(), m_peer), m_started.end());
    m_peer = -1;
    return true;
}

void PeerProcess::ReapEnded()
{
    for (auto it = m_started.begin(); it != m_started.end();) {
        int status = 0;
        if (::waitpid(*it, &status, WNOHANG) == *it) {
            if (*it == m_peer)
                m_peer = -1;
            it = m_started.erase(it);
        } else {
            ++it;
        }
    }
}

bool PeerProcess::RunsProgram(pid_t pid, const std::filesystem::path& program)
{
    const std::string folder = "/proc/" + std::to_string(pid);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || info.st_uid != ::getuid())
        return false;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink(folder + "/exe", error);
    return !error && executable == program;
}
