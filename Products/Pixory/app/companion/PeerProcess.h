#pragma once
// The companion program as a process: started from a fixed file, and
// recognised as running only when a process of this user runs that very
// file. Only a process this object started itself is ever signalled; a
// process that merely carries the same name (another user's, or an
// unrelated program) is never touched.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class PeerProcess {
public:
    explicit PeerProcess(std::filesystem::path program = {});
    // Reaps the processes it started that have ended; running ones are left
    // to run.
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    void SetProgram(std::filesystem::path program) { m_program = std::move(program); }
    const std::filesystem::path& Program() const { return m_program; }

    // Starts the program with the arguments (no shell involved); false when
    // it could not be started. A start without arguments becomes the peer
    // this object may later end.
    bool Start(const std::vector<std::string>& arguments);
    // Whether the peer this object started still runs, or else another
    // process of this user runs the program file.
    bool IsRunning();
    // Kills the peer this object started when it still runs; false when
    // there is none.
    bool KillStartedPeer();

private:
    void ReapEnded();
    static bool RunsProgram(pid_t pid, const std::filesystem::path& program);

    std::filesystem::path m_program;
    pid_t m_peer = -1;
    std::vector<pid_t> m_started;
};
