#include "tableengine/expr/ExprFunctions.h"

#include "tableengine/DateTimeValue.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <locale.h>

namespace tableengine {
namespace {

using Arguments = std::vector<ExprNodePtr>;

// A call whose value is computed from its evaluated arguments.
class CallNode : public ExprNode {
public:
  using Body = void (*)(const CallNode& node, std::vector<ExprValue>& values, ExprValue& out);
  CallNode(ExprType type, std::uint32_t width, Body body, Arguments arguments)
      : ExprNode(type, width), m_body(body), m_arguments(std::move(arguments)) {}

  void Evaluate(const ExprRecord& record, ExprValue& out) const override {
    std::vector<ExprValue> values(m_arguments.size());
    for (std::size_t i = 0; i < m_arguments.size(); ++i) m_arguments[i]->Evaluate(record, values[i]);
    out = ExprValue{};
    out.type = Type();
    m_body(*this, values, out);
  }

private:
  Body m_body;
  Arguments m_arguments;
};

// A positive whole number known at parse time (the widths of LEFT and STRZERO).
bool ConstantWidth(const ExprNodePtr& node, std::uint32_t& width) {
  const ExprValue* value = node->Constant();
  if (value == nullptr || value->type != ExprType::Numeric) return false;
  if (!(value->number >= 1 && value->number <= 65535)) return false;
  width = static_cast<std::uint32_t>(value->number);
  return static_cast<double>(width) == value->number;
}

bool IsType(const Arguments& arguments, std::size_t index, ExprType type) {
  return arguments[index] && arguments[index]->Type() == type;
}

ExprNodePtr BuildDeleted(Arguments arguments) {
  if (!arguments.empty()) return nullptr;
  return MakeDeleted();
}

ExprNodePtr BuildUpper(Arguments arguments) {
  if (arguments.size() != 1 || !IsType(arguments, 0, ExprType::Character)) return nullptr;
  const std::uint32_t width = arguments[0]->Width();
  return std::make_unique<CallNode>(
      ExprType::Character, width,
      [](const CallNode&, std::vector<ExprValue>& values, ExprValue& out) { out.text = UpperUtf8(values[0].text); },
      std::move(arguments));
}

ExprNodePtr BuildStrZero(Arguments arguments) {
  std::uint32_t width = 0;
  if (arguments.size() != 2 || !IsType(arguments, 0, ExprType::Numeric) || !ConstantWidth(arguments[1], width) ||
      width > 64) {
    return nullptr;
  }
  return std::make_unique<CallNode>(
      ExprType::Character, width,
      [](const CallNode& node, std::vector<ExprValue>& values, ExprValue& out) {
        const std::uint32_t w = node.Width();
        const double rounded = std::round(values[0].number);
        char digits[80];
        int length = -1;
        if (std::isfinite(rounded) && std::fabs(rounded) < 1e19) {
          length = std::snprintf(digits, sizeof digits, "%0*.0f", static_cast<int>(w), rounded);
        }
        // A number wider than w digits shows w asterisks.
        out.text = length < 0 || static_cast<std::uint32_t>(length) > w ? std::string(w, '*') : std::string(digits);
      },
      std::move(arguments));
}

// LEFT(c, n) and PADR(c, n): the first n bytes, PADR padding a shorter
// value with blanks to n. Both keep their value at the width fixed here.
ExprNodePtr BuildFitted(Arguments arguments, bool pad) {
  std::uint32_t count = 0;
  if (arguments.size() != 2 || !IsType(arguments, 0, ExprType::Character) || !ConstantWidth(arguments[1], count)) {
    return nullptr;
  }
  // A memo has no width before it is read: the count is the width.
  const std::uint32_t argumentWidth = arguments[0]->Width();
  const std::uint32_t width = pad || argumentWidth == 0 ? count : std::min(count, argumentWidth);
  return std::make_unique<CallNode>(
      ExprType::Character, width,
      [](const CallNode& node, std::vector<ExprValue>& values, ExprValue& out) {
        out.text = std::move(values[0].text);
        FitWidth(out.text, node.Width());
      },
      std::move(arguments));
}

ExprNodePtr BuildLeft(Arguments arguments) {
  return BuildFitted(std::move(arguments), false);
}

ExprNodePtr BuildPadR(Arguments arguments) {
  return BuildFitted(std::move(arguments), true);
}

// The trimmed value is shorter than the width, which stays the argument's:
// a key made of it is padded back to that width.
ExprNodePtr BuildTrim(Arguments arguments, void (*body)(const CallNode&, std::vector<ExprValue>&, ExprValue&)) {
  if (arguments.size() != 1 || !IsType(arguments, 0, ExprType::Character)) return nullptr;
  const std::uint32_t width = arguments[0]->Width();
  return std::make_unique<CallNode>(ExprType::Character, width, body, std::move(arguments));
}

ExprNodePtr BuildLTrim(Arguments arguments) {
  return BuildTrim(std::move(arguments), [](const CallNode&, std::vector<ExprValue>& values, ExprValue& out) {
    const std::size_t first = values[0].text.find_first_not_of(' ');
    out.text = first == std::string::npos ? std::string() : values[0].text.substr(first);
  });
}

ExprNodePtr BuildRTrim(Arguments arguments) {
  return BuildTrim(std::move(arguments), [](const CallNode&, std::vector<ExprValue>& values, ExprValue& out) {
    out.text = std::move(values[0].text);
    const std::size_t last = out.text.find_last_not_of(' ');
    out.text.resize(last == std::string::npos ? 0 : last + 1);
  });
}

// Milliseconds since Julian day 0 of a date and time given in parts; false
// for parts that name no moment. All parts 0 is the empty date-time (0).
bool DateTimeMilliseconds(const double parts[7], double& milliseconds) {
  int value[7];
  for (int i = 0; i < 7; ++i) {
    if (!(parts[i] >= 0 && parts[i] <= 9999) || parts[i] != std::floor(parts[i])) return false;
    value[i] = static_cast<int>(parts[i]);
  }
  milliseconds = 0;
  if (value[0] == 0 && value[1] == 0 && value[2] == 0) return value[3] == 0 && value[4] == 0 && value[5] == 0 && value[6] == 0;
  if (value[0] < 1 || value[1] < 1 || value[1] > 12 || value[2] < 1 || value[3] > 23 || value[4] > 59 ||
      value[5] > 59 || value[6] > 999) {
    return false;
  }
  const std::int64_t day = JulianDay(value[0], value[1], value[2]);
  int year = 0, month = 0, dayOfMonth = 0;
  CivilFromJulian(day, year, month, dayOfMonth);
  if (year != value[0] || month != value[1] || dayOfMonth != value[2]) return false;  // 30 February
  milliseconds = static_cast<double>(day) * 86400000.0 +
                 ((value[3] * 60.0 + value[4]) * 60.0 + value[5]) * 1000.0 + value[6];
  return true;
}

ExprNodePtr BuildDateTime(Arguments arguments) {
  if (arguments.size() != 7) return nullptr;
  bool constant = true;
  double parts[7];
  for (std::size_t i = 0; i < 7; ++i) {
    if (!IsType(arguments, i, ExprType::Numeric)) return nullptr;
    const ExprValue* value = arguments[i]->Constant();
    constant = constant && value != nullptr;
    if (value != nullptr) parts[i] = value->number;
  }
  double milliseconds = 0;
  if (constant && !DateTimeMilliseconds(parts, milliseconds)) return nullptr;
  return std::make_unique<CallNode>(
      ExprType::DateTime, 8,
      [](const CallNode&, std::vector<ExprValue>& values, ExprValue& out) {
        double parts[7];
        for (int i = 0; i < 7; ++i) parts[i] = values[i].number;
        // Parts computed from a record that name no moment give the empty date-time.
        if (!DateTimeMilliseconds(parts, out.number)) out.number = 0;
      },
      std::move(arguments));
}

struct FunctionEntry {
  const char* name;
  ExprNodePtr (*build)(Arguments arguments);
};

// Named calculations are not here: the parser finds them in the context.
constexpr FunctionEntry kFunctions[] = {
    {"DELETED", BuildDeleted}, {"UPPER", BuildUpper}, {"LEFT", BuildLeft},   {"PADR", BuildPadR},
    {"LTRIM", BuildLTrim},     {"TRIM", BuildRTrim},  {"STRZERO", BuildStrZero}, {"DATETIME", BuildDateTime},
};

locale_t Utf8Locale() {
  static locale_t s_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return s_locale;
}

// One character at text[at]; length 0 for a byte that does not start a
// valid UTF-8 sequence.
char32_t DecodeUtf8(const std::string& text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  length = 0;
  if (first < 0x80) {
    length = 1;
    return first;
  }
  std::size_t count = first >= 0xF0 && first < 0xF5 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 && first < 0xE0 ? 2 : 0;
  if (count == 0 || at + count > text.size()) return 0;
  char32_t value = first & (0x7F >> count);
  for (std::size_t i = 1; i < count; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < minimum[count] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  length = count;
  return value;
}

void EncodeUtf8(char32_t value, std::string& out) {
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | (value >> 6));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | (value >> 12));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (value >> 18));
    out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
}

}  // namespace

std::string UpperUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const locale_t locale = Utf8Locale();
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 0;
    const char32_t value = DecodeUtf8(text, at, length);
    if (length == 0) {
      out += text[at++];
      continue;
    }
    char32_t upper = value;
    if (value < 0x80) {
      if (value >= 'a' && value <= 'z') upper = value - 'a' + 'A';
    } else if (locale != static_cast<locale_t>(0)) {
      upper = static_cast<char32_t>(towupper_l(static_cast<wint_t>(value), locale));
    }
    const std::size_t before = out.size();
    EncodeUtf8(upper, out);
    // A longer upper-case form that would push the text past its width
    // keeps the original character.
    if (out.size() - before != length && out.size() > at + length) {
      out.resize(before);
      out.append(text, at, length);
    }
    at += length;
  }
  FitWidth(out, static_cast<std::uint32_t>(text.size()));
  return out;
}

bool IsFunctionName(std::string_view name) {
  for (const FunctionEntry& entry : kFunctions) {
    if (name == entry.name) return true;
  }
  return false;
}

ExprNodePtr MakeCall(std::string_view name, std::vector<ExprNodePtr> arguments) {
  for (const FunctionEntry& entry : kFunctions) {
    if (name == entry.name) return entry.build(std::move(arguments));
  }
  return nullptr;
}

}  // namespace tableengine
