#include "tableengine/ChangeToken.h"

#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <ctime>

namespace tableengine {
namespace {

std::uint32_t ProcessPart() {
  std::uint32_t value = 0;
  if (getrandom(&value, sizeof value, 0) != sizeof value) {
    value = static_cast<std::uint32_t>(getpid()) * 2654435761u ^ static_cast<std::uint32_t>(time(nullptr));
  }
  return value;
}

}  // namespace

std::uint64_t NewChangeToken() {
  // A forked child draws its own process part, so parent and child never
  // share a sequence.
  static std::atomic<std::uint64_t> s_counter{0};
  static std::atomic<pid_t> s_pid{0};
  static std::atomic<std::uint32_t> s_process{0};
  const pid_t pid = getpid();
  if (s_pid.load() != pid) {
    s_process.store(ProcessPart());
    s_pid.store(pid);
  }
  return (std::uint64_t{s_process.load()} << 32) | (++s_counter & 0xFFFFFFFFu);
}

}  // namespace tableengine
