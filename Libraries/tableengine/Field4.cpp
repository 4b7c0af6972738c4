#include "tableengine/Field4.h"

#include "tableengine/ByteOrder.h"
#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/DateTimeValue.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/NumberText.h"

#include <algorithm>
#include <cmath>

namespace tableengine {
namespace {

const std::string kNoName;

std::int32_t SaturateInt32(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  if (rounded >= 2147483647.0) return 2147483647;
  if (rounded <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(rounded);
}

bool IsNumericType(char stored) {
  return stored == 'I' || stored == 'B' || stored == 'N' || stored == 'F' || stored == 'Y';
}

}  // namespace

Field4::Field4(Data4& table, const std::string& name) : m_table(table) {
  const int number = table.FieldNumber(name);
  if (number < 0) return;
  m_layout = &table.Field(number);
  m_index = m_layout->descriptor;
}

const std::string& Field4::Name() const {
  return m_layout ? m_layout->name : kNoName;
}

const std::uint8_t* Field4::Source() const {
  return m_table.Record() + m_layout->offset;
}

std::uint8_t* Field4::Target() {
  if (m_layout == nullptr) {
    m_table.Context().Error(e4fieldName, m_table.FileName());
    return nullptr;
  }
  std::uint8_t* record = m_table.MutableRecord();
  return record == nullptr ? nullptr : record + m_layout->offset;
}

std::string_view Field4::Bytes() const {
  if (m_layout == nullptr) return {};
  return std::string_view(reinterpret_cast<const char*>(Source()), m_layout->width);
}

double Field4::GetDouble() const {
  if (m_layout == nullptr) return 0;
  const std::uint8_t* bytes = Source();
  switch (m_layout->storedType) {
    case 'I': return LoadLittle<std::int32_t>(bytes);
    case 'B': return LoadDouble(bytes);
    case 'Y': return static_cast<double>(LoadLittle<std::int64_t>(bytes)) / 10000.0;
    case 'L': return (bytes[0] == 'T' || bytes[0] == 't' || bytes[0] == 'Y' || bytes[0] == 'y') ? 1 : 0;
    default: {
      double value = 0;
      ParseNumber(Text(), value);
      return value;
    }
  }
}

std::int32_t Field4::GetInt() const {
  if (m_layout == nullptr) return 0;
  if (m_layout->storedType == 'I') return LoadLittle<std::int32_t>(Source());
  return SaturateInt32(GetDouble());
}

std::string Field4::Text() const {
  if (m_layout == nullptr) return {};
  const std::uint8_t* bytes = Source();
  switch (m_layout->storedType) {
    case 'I': return FormatNumber(LoadLittle<std::int32_t>(bytes), 0);
    case 'B': return FormatNumber(LoadDouble(bytes), m_layout->decimals);
    case 'Y': return FormatNumber(static_cast<double>(LoadLittle<std::int64_t>(bytes)) / 10000.0, 4);
    case 'N': case 'F': {
      std::string_view text = Bytes();
      const std::size_t first = text.find_first_not_of(' ');
      return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
    }
    case 'T': {
      const DateTimeParts parts = DecodeDateTime(bytes);
      if (parts.year == 0) return {};
      return FormatDateTimeText(parts, m_layout->type == '7');
    }
    case 'L':
      if (bytes[0] == 'T' || bytes[0] == 't' || bytes[0] == 'Y' || bytes[0] == 'y') return "T";
      if (bytes[0] == 'F' || bytes[0] == 'f' || bytes[0] == 'N' || bytes[0] == 'n') return "F";
      return {};
    case 'M': {
      std::vector<std::uint8_t> data;
      if (m_table.ReadMemo(m_index, data) != r4success) return {};
      return std::string(data.begin(), data.end());
    }
    default:
      return std::string(Bytes());
  }
}

int Field4::AssignBytes(std::string_view bytes) {
  std::uint8_t* target = Target();
  if (target == nullptr) return m_table.Context().ErrorCode();
  const std::size_t count = std::min<std::size_t>(bytes.size(), m_layout->width);
  std::copy_n(bytes.begin(), count, target);
  std::fill(target + count, target + m_layout->width, ' ');
  return r4success;
}

int Field4::AssignDouble(double value) {
  if (m_layout == nullptr) return m_table.Context().Error(e4fieldName, m_table.FileName());
  switch (m_layout->storedType) {
    case 'I': {
      std::uint8_t* target = Target();
      if (target == nullptr) return m_table.Context().ErrorCode();
      StoreLittle(target, SaturateInt32(value));
      return r4success;
    }
    case 'B': {
      std::uint8_t* target = Target();
      if (target == nullptr) return m_table.Context().ErrorCode();
      StoreDouble(target, value);
      return r4success;
    }
    case 'Y': {
      std::uint8_t* target = Target();
      if (target == nullptr) return m_table.Context().ErrorCode();
      const double scaled = std::round(value * 10000.0);
      if (!(std::fabs(scaled) < 9.2e18)) return m_table.Context().Error(e4fieldType, m_table.FileName());
      StoreLittle(target, static_cast<std::int64_t>(scaled));
      return r4success;
    }
    case 'N': case 'F':
      return AssignBytes(FormatNumberField(value, m_layout->width, m_layout->decimals));
    case 'L':
      return AssignBytes(value != 0 ? "T" : "F");
    default:
      return AssignText(FormatNumber(value, m_layout->decimals));
  }
}

int Field4::AssignInt(std::int32_t value) {
  if (m_layout != nullptr && m_layout->storedType == 'I') {
    std::uint8_t* target = Target();
    if (target == nullptr) return m_table.Context().ErrorCode();
    StoreLittle(target, value);
    return r4success;
  }
  return AssignDouble(value);
}

int Field4::AssignDateTime(const DateTimeParts& parts) {
  if (m_layout == nullptr) return m_table.Context().Error(e4fieldName, m_table.FileName());
  if (m_layout->storedType == 'D') {
    if (parts.year == 0) return AssignBytes("");
    return AssignBytes(FormatDateTimeText(parts, false).substr(0, 8));
  }
  if (m_layout->storedType != 'T') return m_table.Context().Error(e4fieldType, m_table.FileName());
  std::uint8_t* target = Target();
  if (target == nullptr) return m_table.Context().ErrorCode();
  DateTimeParts stored = parts;
  // Milliseconds are kept only by "7" fields.
  if (m_layout->type != '7') stored.millisecond = 0;
  EncodeDateTime(stored, target);
  return r4success;
}

int Field4::AssignText(std::string_view text) {
  if (m_layout == nullptr) return m_table.Context().Error(e4fieldName, m_table.FileName());
  switch (m_layout->storedType) {
    case 'I': case 'B': case 'Y': case 'N': case 'F': {
      double value = 0;
      if (!ParseNumber(text, value)) return m_table.Context().Error(e4fieldType, m_table.FileName());
      return AssignDouble(value);
    }
    case 'D': {
      DateTimeParts parts;
      if (!ParseDateText(text, parts)) return m_table.Context().Error(e4fieldType, m_table.FileName());
      return AssignDateTime(parts);
    }
    case 'T': {
      DateTimeParts parts;
      if (!ParseDateTimeText(text, parts)) return m_table.Context().Error(e4fieldType, m_table.FileName());
      return AssignDateTime(parts);
    }
    case 'L': {
      const char c = text.empty() ? ' ' : text[0];
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == '1') return AssignBytes("T");
      if (c == 'F' || c == 'f' || c == 'N' || c == 'n' || c == '0') return AssignBytes("F");
      return AssignBytes("?");
    }
    case 'M':
      return m_table.AssignMemo(m_index, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    default:
      return AssignBytes(text);
  }
}

int Field4::AssignField(const Field4& from) {
  if (m_layout == nullptr || !from.IsValid()) return m_table.Context().Error(e4fieldName, m_table.FileName());
  const char source = from.m_layout->storedType;
  const char target = m_layout->storedType;
  if (source == target && source != 'M' && source != 'N' && source != 'F') {
    if (source == 'T') return AssignDateTime(DecodeDateTime(from.Source()));
    return AssignBytes(from.Bytes());
  }
  if (IsNumericType(source) && IsNumericType(target)) return AssignDouble(from.GetDouble());
  return AssignText(from.Text());
}

}  // namespace tableengine
