#pragma once
// What the table engine's child programs share: the acknowledged-change log
// and a record lock that waits as long as it takes.
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace tableengine::testing {

inline void LogLine(int fd, const std::string& line) {
  // One write per line on an O_APPEND descriptor: a kill never splits it.
  const std::string text = line + "\n";
  if (write(fd, text.data(), text.size()) < 0) std::exit(3);
}

inline int LockWithRetry(Data4& table, std::uint32_t record) {
  for (;;) {
    const int rc = table.Lock(record);
    if (rc != r4locked) return rc;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace tableengine::testing
