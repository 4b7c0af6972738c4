#include "tableengine/tests/CanonicalDump.h"

#include "tableengine/DateTimeValue.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Field4.h"
#include "tableengine/Field4memo.h"
#include "tableengine/NumberText.h"

#include <cstdio>

namespace tableengine::testing {
namespace {

std::string RightTrimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char pair[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", b);
    text += pair;
  }
  return text;
}

std::string Value(Data4& table, int number, const DumpOptions& options) {
  const FieldLayout& layout = table.Field(number);
  switch (layout.type) {
    case 'N': case 'F':
      if (Field4(table, layout.name).Text().empty()) return "";
      return FormatNumber(Field4(table, layout.name).GetDouble(), 6);
    case 'L': {
      const std::string text = Field4(table, layout.name).Text();
      return text.empty() && options.blankLogicalIsFalse ? "F" : text;
    }
    case 'I': case 'B': case 'Y':
      return FormatNumber(Field4(table, layout.name).GetDouble(), 6);
    case 'T': case '7': {
      DateTimeParts parts = DecodeDateTime(reinterpret_cast<const std::uint8_t*>(Field4(table, layout.name).Bytes().data()));
      if (parts.year == 0) return "";
      if (!options.milliseconds) parts.millisecond = 0;
      return FormatDateTimeText(parts, true);
    }
    case 'M':
      return Field4memo(table, layout.name).Text();
    case 'X':
      return options.binaryMemos ? Hex(Field4memo(table, layout.name).Contents()) : "";
    default:
      return RightTrimmed(Field4(table, layout.name).Text());
  }
}

}  // namespace

std::vector<std::string> CanonicalDump(Data4& table, const DumpOptions& options) {
  std::vector<std::string> lines;
  for (int rc = table.Top(); rc == r4success; rc = table.Skip(1)) {
    if (options.liveOnly && table.Deleted()) continue;
    std::string line = table.Deleted() ? "*" : " ";
    for (int i = 0; i < table.FieldCount(); ++i) {
      line += "|" + table.Field(i).name + "=" + Value(table, i, options);
    }
    lines.push_back(line);
  }
  return lines;
}

std::string TypeLetters(const Data4& table) {
  std::string letters;
  for (int i = 0; i < table.FieldCount(); ++i) letters += table.Field(i).type;
  return letters;
}

}  // namespace tableengine::testing
