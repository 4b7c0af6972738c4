#pragma once
// Shared pieces of the table engine tests: a field list with every type the
// engine writes, and small helpers for one-line reads and writes.
#include "tableengine/Code4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Data4.h"
#include "tableengine/Field4.h"
#include "tableengine/Field4memo.h"
#include "tableengine/FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tableengine::testing {

// NAME C 40, WIDE C 781, COUNT I, ID B auto-increment, SCORE B 6 decimals,
// DAY D, TS 7 auto-timestamp, WHEN T, NOTE M, BLOB X, AMOUNT N 12.2,
// FLAG L, PRICE Y.
inline Field4InfoList EveryTypeFields() {
  return {
      {"NAME", 'C', 40, 0, 0},
      {"WIDE", 'C', 781, 0, 0},
      {"COUNT", 'I', 4, 0, 0},
      {"ID", 'B', 8, 0, kAttributeAutoIncrement},
      {"SCORE", 'B', 8, 6, 0},
      {"DAY", 'D', 8, 0, 0},
      {"TS", '7', 8, 0, kAttributeAutoTimestamp},
      {"WHEN", 'T', 8, 0, 0},
      {"NOTE", 'M', 4, 0, 0},
      {"BLOB", 'X', 0, 0, 0},
      {"AMOUNT", 'N', 12, 2, 0},
      {"FLAG", 'L', 1, 0, 0},
      {"PRICE", 'Y', 8, 0, 0},
  };
}

inline std::string TextOf(Data4& table, const char* name) {
  return Field4(table, name).Text();
}

inline int Set(Data4& table, const char* name, const std::string& text) {
  Field4memo memo(table, name);
  if (memo.IsValid()) return memo.AssignText(text);
  return Field4(table, name).AssignText(text);
}

// Appends one record with NAME set; returns its id.
inline double AppendNamed(Data4& table, const std::string& name) {
  if (table.AppendStart() != r4success) return -1;
  Field4(table, "NAME").AssignText(name);
  if (table.Append() != r4success) return -1;
  return Field4(table, "ID").GetDouble();
}

// The whole file as it lies on disk; empty when it cannot be read.
inline std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  bytes.resize(static_cast<std::size_t>(FileSize(fd)));
  if (!ReadAll(fd, bytes.data(), bytes.size(), 0)) bytes.clear();
  close(fd);
  return bytes;
}

}  // namespace tableengine::testing
