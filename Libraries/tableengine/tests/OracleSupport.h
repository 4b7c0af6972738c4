#pragma once
// Running the independent readers of the oracle tests and comparing what
// they print with the engine's own reading. A missing reader is a skip.
#include "tableengine/Tag4.h"
#include "tableengine/tests/CanonicalDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace tableengine::testing {

inline const char* const kPython = "/usr/bin/python3";
inline const std::string kScripts = TABLEENGINE_ORACLES;

inline bool HasModule(const char* module) {
  const std::string command = std::string(kPython) + " -c 'import " + module + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

inline bool HasProgram(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Runs a command and gives its output lines; the exit status goes to status.
inline std::vector<std::string> RunCommand(const std::string& command, int& status) {
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return lines;
  }
  std::string current;
  char buffer[4096];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) current.append(buffer, got);
  status = pclose(pipe);
  std::istringstream in(current);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// What pgdbf 0.6.2 prints: live records, date-times to seconds, no binary
// memos, an unset logical as false.
inline DumpOptions PgdbfOptions() {
  DumpOptions options;
  options.liveOnly = true;
  options.milliseconds = false;
  options.binaryMemos = false;
  options.blankLogicalIsFalse = true;
  return options;
}

inline void ExpectReaderAgrees(const char* reader, Data4& table, const DumpOptions& options) {
  int status = 0;
  const std::string command = std::string(kPython) + " " + kScripts + "/oracle_dump.py " + reader + " '" +
                              table.FileName() + "' " + TypeLetters(table);
  const std::vector<std::string> theirs = RunCommand(command, status);
  ASSERT_EQ(status, 0) << command;
  const std::vector<std::string> a = Sorted(theirs);
  const std::vector<std::string> b = Sorted(CanonicalDump(table, options));
  ASSERT_EQ(a.size(), b.size()) << reader << " on " << table.FileName();
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The first difference of a line is enough to see what went wrong.
    auto [x, y] = std::mismatch(a[i].begin(), a[i].end(), b[i].begin(), b[i].end());
    const std::size_t at = static_cast<std::size_t>(x - a[i].begin());
    EXPECT_EQ(a[i], b[i]) << reader << " on " << table.FileName() << ", line " << i << " differs at " << at << ": "
                          << a[i].substr(at > 40 ? at - 40 : 0, 80) << " / " << b[i].substr(at > 40 ? at - 40 : 0, 80);
    if (a[i] != b[i]) break;
  }
}

// index_dump prints warnings of its own write-back check on stderr, which
// is not shown. It prints "key record" per entry: character keys without their
// trailing blanks, numeric keys (told by --type num) as Perl prints doubles.
inline std::vector<std::string> ExpectedIndexDump(const Tag4& tag) {
  std::vector<std::string> lines;
  for (const CdxEntry& entry : tag.Entries()) {
    std::string key = entry.key;
    if (tag.KeyType() == ExprType::Character) {
      key.erase(key.find_last_not_of(' ') + 1);
    } else {
      std::uint64_t bits = 0;
      for (char c : entry.key) bits = (bits << 8) | static_cast<unsigned char>(c);
      bits = (bits & (std::uint64_t{1} << 63)) ? bits & ~(std::uint64_t{1} << 63) : ~bits;
      double value;
      std::memcpy(&value, &bits, sizeof value);
      char text[64];
      std::snprintf(text, sizeof text, "%.15g", value);
      key = text;
    }
    lines.push_back(key + " " + std::to_string(entry.record));
  }
  return lines;
}

}  // namespace tableengine::testing
