#pragma once
// The definition lists a table is created from and that an open table
// reports: one entry per field in file order, one per tag in index order.
#include <cstdint>
#include <string>
#include <vector>

namespace tableengine {

// Field attributes as the callers pass them.
constexpr int kAttributeNone = 0;
constexpr int kAttributeAutoIncrement = 195;
constexpr int kAttributeAutoTimestamp = 200;
// Reported for "X" fields and accepted on "M" fields: a memo stored without
// any code-page translation.
constexpr int kAttributeBinary = 4;

struct Field4Info {
  std::string name;    // at most 10 characters
  char type = 'C';     // C I B D 7 T M X N F L Y Z W
  int width = 0;       // bytes; ignored for the fixed-width types
  int decimals = 0;
  int attribute = kAttributeNone;
};

struct Tag4Info {
  std::string name;        // at most 10 characters
  std::string expression;  // key expression
  std::string filter;      // empty: no filter
  int unique = 0;          // 0 or 20
  int descending = 0;
};

using Field4InfoList = std::vector<Field4Info>;
using Tag4InfoList = std::vector<Tag4Info>;

}  // namespace tableengine
