#include "tableengine/Tag4.h"

#include "tableengine/DateTimeValue.h"
#include "tableengine/DbfHeader.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace tableengine {
namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace

std::string NumericKey(double value) {
  if (value == 0) value = 0;  // one key for -0 and +0
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Positive numbers get the sign bit set, negative ones every bit inverted,
  // so that the bytes, big-endian, order as the numbers.
  bits = (bits & (std::uint64_t{1} << 63)) ? ~bits : bits | (std::uint64_t{1} << 63);
  std::string key(8, '\0');
  for (int i = 0; i < 8; ++i) key[i] = static_cast<char>(bits >> (56 - 8 * i));
  return key;
}

int Tag4::Make(const DbfHeader& header, const Tag4Info& info, std::unique_ptr<Tag4>& tag) {
  tag.reset();
  if (info.name.empty() || info.name.size() > kMaxFieldNameLength) return e4parm;
  std::unique_ptr<Tag4> made(new Tag4());
  made->m_info = info;
  made->m_info.name = UpperName(info.name);
  if (Expr4::Parse(header, info.expression, made->m_key) != r4success) return e4expression;
  const std::size_t first = info.filter.find_first_not_of(' ');
  if (first != std::string::npos) {
    if (Expr4::Parse(header, info.filter, made->m_filter) != r4success) return e4expression;
    if (made->m_filter->Type() != ExprType::Logical) return e4expression;
  }
  switch (made->m_key->Type()) {
    case ExprType::Character: made->m_keyLength = made->m_key->Width(); break;
    case ExprType::Logical: made->m_keyLength = 1; break;
    default: made->m_keyLength = 8; break;
  }
  if (made->m_keyLength == 0 || made->m_keyLength > kMaxKeyLength) return e4parm;
  tag = std::move(made);
  return r4success;
}

std::string Tag4::KeyOfValue(const ExprValue& value) const {
  switch (m_key->Type()) {
    case ExprType::Character: {
      std::string key = value.text;
      key.resize(m_keyLength, ' ');
      return key;
    }
    case ExprType::Logical: return value.logical ? "T" : "F";
    default: return NumericKey(value.number);
  }
}

bool Tag4::KeyOf(const ExprRecord& record, std::string& key) const {
  if (m_filter && !m_filter->IsTrue(record)) return false;
  ExprValue value;
  m_key->Evaluate(record, value);
  key = KeyOfValue(value);
  return true;
}

bool Tag4::SeekKey(std::string_view text, std::string& key) const {
  ExprValue value;
  value.type = m_key->Type();
  switch (m_key->Type()) {
    case ExprType::Character:
      key.assign(text.substr(0, m_keyLength));
      return true;
    case ExprType::Logical:
      value.logical = !text.empty() && (text[0] == 'T' || text[0] == 't' || text[0] == 'Y' || text[0] == 'y');
      break;
    case ExprType::Numeric:
      if (!ParseNumber(text, value.number)) return false;
      break;
    case ExprType::Date: {
      DateTimeParts parts;
      if (!ParseDateText(text, parts)) return false;
      if (parts.year != 0) value.number = static_cast<double>(JulianDay(parts.year, parts.month, parts.day));
      break;
    }
    case ExprType::DateTime: {
      DateTimeParts parts;
      if (!ParseDateTimeText(text, parts)) return false;
      if (parts.year != 0) {
        value.number = static_cast<double>(JulianDay(parts.year, parts.month, parts.day)) * kMillisecondsPerDay +
                       ((parts.hour * 60.0 + parts.minute) * 60.0 + parts.second) * 1000.0 + parts.millisecond;
      }
      break;
    }
  }
  key = KeyOfValue(value);
  return true;
}

bool Tag4::SeekKey(double number, std::string& key) const {
  if (m_key->Type() == ExprType::Character || m_key->Type() == ExprType::Logical) return false;
  key = NumericKey(number);
  return true;
}

std::size_t Tag4::LowerBound(const std::string& key, std::uint32_t record) const {
  return m_entries.LowerBound(CdxEntry{key, record});
}

std::size_t Tag4::SeekPosition(const std::string& key) const {
  return LowerBound(key, 0);
}

bool Tag4::Matches(std::size_t position, const std::string& key) const {
  return position < m_entries.size() && m_entries[position].key.compare(0, key.size(), key) == 0;
}

bool Tag4::HeldByOther(const std::string& key, std::uint32_t record) const {
  for (std::size_t at = LowerBound(key, 0); at < m_entries.size() && m_entries[at].key == key; ++at) {
    if (m_entries[at].record != record) return true;
  }
  return false;
}

void Tag4::Insert(const std::string& key, std::uint32_t record) {
  const std::size_t at = LowerBound(key, record);
  if (at < m_entries.size() && m_entries[at].key == key && m_entries[at].record == record) return;
  m_entries.Insert(at, CdxEntry{key, record});
}

void Tag4::Erase(const std::string& key, std::uint32_t record) {
  const std::size_t at = LowerBound(key, record);
  if (at < m_entries.size() && m_entries[at].key == key && m_entries[at].record == record) {
    m_entries.Erase(at);
  }
}

CdxTagImage Tag4::Image() const {
  CdxTagImage image;
  image.name = m_info.name;
  image.expression = m_info.expression;
  image.filter = m_info.filter;
  image.unique = Unique();
  image.descending = m_info.descending != 0;
  image.keyLength = static_cast<std::uint16_t>(m_keyLength);
  image.characterKeys = CharacterKeys();
  image.entries = m_entries.ToVector();
  return image;
}

}  // namespace tableengine
