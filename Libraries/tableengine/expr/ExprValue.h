#pragma once
// What an expression evaluates to, and the record it is evaluated over.
#include <cstdint>
#include <string>

namespace tableengine {

struct DbfHeader;

enum class ExprType { Character, Numeric, Date, DateTime, Logical };

// Dates are Julian day numbers and date-times milliseconds since Julian day
// 0, both in number; 0 is the empty date, the lowest of all.
struct ExprValue {
  ExprType type = ExprType::Logical;
  std::string text;  // Character: exactly the width the expression has
  double number = 0;
  bool logical = false;
};

// A record as stored: bytes[0] is the deleted mark, the fields follow at
// their offsets in the header.
struct ExprRecord {
  const DbfHeader* header = nullptr;
  const std::uint8_t* bytes = nullptr;
};

}  // namespace tableengine
