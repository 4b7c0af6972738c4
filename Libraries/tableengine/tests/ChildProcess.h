#pragma once
// Starting, killing and waiting for the table engine's child programs.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tableengine::testing {

inline pid_t Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

inline int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

inline std::uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

// Waits (up to five seconds) until a child has logged something beyond
// sizeBefore, so that a kill lands inside its loop however slowly it starts.
inline bool WaitForProgress(const std::string& log, std::uintmax_t sizeBefore) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (SizeOf(log) > sizeBefore) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// Starts a looping child, lets it work between minDelayMicroseconds and
// that plus maxDelayMicroseconds past its first logged change and kills it;
// its wait status.
inline int RunUntilKilled(const std::vector<std::string>& arguments, const std::string& log, std::mt19937& random,
                          unsigned maxDelayMicroseconds, unsigned minDelayMicroseconds = 0) {
  const std::uintmax_t logged = SizeOf(log);
  const pid_t child = Spawn(arguments);
  if (child <= 0) return -1;
  WaitForProgress(log, logged);
  std::this_thread::sleep_for(std::chrono::microseconds(minDelayMicroseconds + random() % maxDelayMicroseconds));
  ::kill(child, SIGKILL);
  return WaitFor(child);
}

}  // namespace tableengine::testing
