#include "tableengine/expr/ExprNode.h"

#include "tableengine/ByteOrder.h"
#include "tableengine/Data4.h"
#include "tableengine/DateTimeValue.h"
#include "tableengine/DbfHeader.h"
#include "tableengine/NumberText.h"

#include <algorithm>
#include <string_view>

namespace tableengine {
namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

class ConstantNode : public ExprNode {
public:
  explicit ConstantNode(ExprValue value)
      : ExprNode(value.type, static_cast<std::uint32_t>(value.text.size())), m_value(std::move(value)) {}
  void Evaluate(const ExprRecord&, ExprValue& out) const override { out = m_value; }
  const ExprValue* Constant() const override { return &m_value; }

private:
  ExprValue m_value;
};

ExprType FieldType(char stored) {
  switch (stored) {
    case 'C': case 'Z': case 'W': return ExprType::Character;
    case 'N': case 'F': case 'I': case 'B': case 'Y': return ExprType::Numeric;
    case 'D': return ExprType::Date;
    case 'T': return ExprType::DateTime;
    case 'L': return ExprType::Logical;
    default: return ExprType::Character;
  }
}

// A field of the record evaluated over, or of another table's current
// record ("alias->FIELD"): a slave of a relation stands on its record of the
// row, or on a blank record.
class FieldNode : public ExprNode {
public:
  FieldNode(const FieldLayout& field, const Data4* source)
      : ExprNode(FieldType(field.storedType), field.width), m_source(source), m_stored(field.storedType),
        m_offset(field.offset), m_fieldWidth(field.width) {}

  void Evaluate(const ExprRecord& record, ExprValue& out) const override {
    const std::uint8_t* bytes = (m_source ? m_source->Record() : record.bytes) + m_offset;
    out.type = Type();
    out.text.clear();
    out.number = 0;
    switch (m_stored) {
      case 'I': out.number = LoadLittle<std::int32_t>(bytes); return;
      case 'B': out.number = LoadDouble(bytes); return;
      case 'Y': out.number = static_cast<double>(LoadLittle<std::int64_t>(bytes)) / 10000.0; return;
      case 'N': case 'F': ParseNumber(Text(bytes), out.number); return;
      case 'D': {
        DateTimeParts parts;
        if (ParseDateText(Text(bytes), parts) && parts.year != 0) {
          out.number = static_cast<double>(JulianDay(parts.year, parts.month, parts.day));
        }
        return;
      }
      case 'T': {
        const DateTimeParts parts = DecodeDateTime(bytes);
        if (parts.year == 0) return;
        const double day = static_cast<double>(JulianDay(parts.year, parts.month, parts.day));
        out.number = day * kMillisecondsPerDay +
                     ((parts.hour * 60.0 + parts.minute) * 60.0 + parts.second) * 1000.0 + parts.millisecond;
        return;
      }
      case 'L': out.logical = bytes[0] == 'T' || bytes[0] == 't' || bytes[0] == 'Y' || bytes[0] == 'y'; return;
      default: out.text.assign(reinterpret_cast<const char*>(bytes), m_fieldWidth); return;
    }
  }

private:
  std::string_view Text(const std::uint8_t* bytes) const {
    return std::string_view(reinterpret_cast<const char*>(bytes), m_fieldWidth);
  }

  const Data4* m_source;
  char m_stored;
  std::uint32_t m_offset;
  std::uint32_t m_fieldWidth;
};

// A memo of a table's current record, as its bytes; its width is known only
// once read, so it is 0 at parse time.
class MemoNode : public ExprNode {
public:
  MemoNode(const FieldLayout& field, Data4& table)
      : ExprNode(ExprType::Character, 0), m_table(table), m_descriptor(field.descriptor) {}

  void Evaluate(const ExprRecord&, ExprValue& out) const override {
    out.type = ExprType::Character;
    out.number = 0;
    // A memo that cannot be read reads as empty; the table's context keeps the error.
    if (m_table.ReadMemo(m_descriptor, m_buffer) != 0) m_buffer.clear();
    out.text.assign(m_buffer.begin(), m_buffer.end());
  }

private:
  Data4& m_table;
  std::size_t m_descriptor;
  mutable std::vector<std::uint8_t> m_buffer;
};

// "a $ b": whether the bytes of a occur in b; an empty a occurs nowhere.
class ContainsNode : public ExprNode {
public:
  ContainsNode(ExprNodePtr left, ExprNodePtr right)
      : ExprNode(ExprType::Logical, 1), m_left(std::move(left)), m_right(std::move(right)) {}
  void Evaluate(const ExprRecord& record, ExprValue& out) const override {
    ExprValue right;
    m_left->Evaluate(record, out);
    m_right->Evaluate(record, right);
    out.logical = !out.text.empty() && right.text.find(out.text) != std::string::npos;
    out.type = ExprType::Logical;
    out.text.clear();
  }

private:
  ExprNodePtr m_left, m_right;
};

class DeletedNode : public ExprNode {
public:
  DeletedNode() : ExprNode(ExprType::Logical, 1) {}
  void Evaluate(const ExprRecord& record, ExprValue& out) const override {
    out.type = ExprType::Logical;
    out.logical = record.bytes[0] == '*';
  }
};

class NotNode : public ExprNode {
public:
  explicit NotNode(ExprNodePtr operand) : ExprNode(ExprType::Logical, 1), m_operand(std::move(operand)) {}
  void Evaluate(const ExprRecord& record, ExprValue& out) const override {
    m_operand->Evaluate(record, out);
    out.logical = !out.logical;
  }

private:
  ExprNodePtr m_operand;
};

class AndOrNode : public ExprNode {
public:
  AndOrNode(bool isAnd, ExprNodePtr left, ExprNodePtr right)
      : ExprNode(ExprType::Logical, 1), m_and(isAnd), m_left(std::move(left)), m_right(std::move(right)) {}
  void Evaluate(const ExprRecord& record, ExprValue& out) const override {
    m_left->Evaluate(record, out);
    if (out.logical != m_and) return;  // decided by the left side
    m_right->Evaluate(record, out);
  }

private:
  bool m_and;
  ExprNodePtr m_left, m_right;
};

enum class Relation { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

// Strings: "=" compares as many bytes as the right side has; the ordering
// operators pad the shorter side with blanks.
int CompareText(const std::string& left, const std::string& right, Relation relation) {
  if (relation == Relation::Equal || relation == Relation::NotEqual) {
    if (right.size() <= left.size()) return left.compare(0, right.size(), right);
  }
  const std::size_t length = std::max(left.size(), right.size());
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char a = i < left.size() ? static_cast<unsigned char>(left[i]) : ' ';
    const unsigned char b = i < right.size() ? static_cast<unsigned char>(right[i]) : ' ';
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

class ComparisonNode : public ExprNode {
public:
  ComparisonNode(Relation relation, ExprNodePtr left, ExprNodePtr right)
      : ExprNode(ExprType::Logical, 1), m_relation(relation), m_left(std::move(left)), m_right(std::move(right)) {}

  void Evaluate(const ExprRecord& record, ExprValue& out) const override {
    ExprValue right;
    m_left->Evaluate(record, out);
    m_right->Evaluate(record, right);
    int order = 0;
    switch (m_left->Type()) {
      case ExprType::Character: order = CompareText(out.text, right.text, m_relation); break;
      case ExprType::Logical: order = static_cast<int>(out.logical) - static_cast<int>(right.logical); break;
      default: order = out.number < right.number ? -1 : (out.number > right.number ? 1 : 0); break;
    }
    out.type = ExprType::Logical;
    out.text.clear();
    switch (m_relation) {
      case Relation::Equal: out.logical = order == 0; break;
      case Relation::NotEqual: out.logical = order != 0; break;
      case Relation::Less: out.logical = order < 0; break;
      case Relation::Greater: out.logical = order > 0; break;
      case Relation::LessEqual: out.logical = order <= 0; break;
      case Relation::GreaterEqual: out.logical = order >= 0; break;
    }
  }

private:
  Relation m_relation;
  ExprNodePtr m_left, m_right;
};

class PlusNode : public ExprNode {
public:
  PlusNode(ExprType type, std::uint32_t width, ExprNodePtr left, ExprNodePtr right)
      : ExprNode(type, width), m_left(std::move(left)), m_right(std::move(right)) {}
  void Evaluate(const ExprRecord& record, ExprValue& out) const override {
    ExprValue right;
    m_left->Evaluate(record, out);
    m_right->Evaluate(record, right);
    if (Type() == ExprType::Character) {
      out.text += right.text;
    } else {
      out.number += right.number;
    }
  }

private:
  ExprNodePtr m_left, m_right;
};

}  // namespace

void FitWidth(std::string& text, std::uint32_t width) {
  text.resize(width, ' ');
}

ExprNodePtr MakeConstant(ExprValue value) {
  return std::make_unique<ConstantNode>(std::move(value));
}

ExprNodePtr MakeField(const FieldLayout& field, const Data4* source) {
  if (field.IsMemo() || field.IsSystem()) return nullptr;
  return std::make_unique<FieldNode>(field, source);
}

ExprNodePtr MakeMemo(const FieldLayout& field, Data4& table) {
  if (!field.IsMemo()) return nullptr;
  return std::make_unique<MemoNode>(field, table);
}

ExprNodePtr MakeContains(ExprNodePtr left, ExprNodePtr right) {
  if (!left || !right || left->Type() != ExprType::Character || right->Type() != ExprType::Character) return nullptr;
  return std::make_unique<ContainsNode>(std::move(left), std::move(right));
}

ExprNodePtr MakeDeleted() {
  return std::make_unique<DeletedNode>();
}

ExprNodePtr MakeNot(ExprNodePtr operand) {
  if (!operand || operand->Type() != ExprType::Logical) return nullptr;
  return std::make_unique<NotNode>(std::move(operand));
}

ExprNodePtr MakeAndOr(bool isAnd, ExprNodePtr left, ExprNodePtr right) {
  if (!left || !right || left->Type() != ExprType::Logical || right->Type() != ExprType::Logical) return nullptr;
  return std::make_unique<AndOrNode>(isAnd, std::move(left), std::move(right));
}

ExprNodePtr MakeComparison(const std::string& op, ExprNodePtr left, ExprNodePtr right) {
  if (!left || !right) return nullptr;
  // Dates and date-times compare with each other as points in time only
  // when both are of one kind; the subset has no conversion between them.
  if (left->Type() != right->Type()) return nullptr;
  Relation relation;
  if (op == "=") relation = Relation::Equal;
  else if (op == "<>") relation = Relation::NotEqual;
  else if (op == "<") relation = Relation::Less;
  else if (op == ">") relation = Relation::Greater;
  else if (op == "<=") relation = Relation::LessEqual;
  else if (op == ">=") relation = Relation::GreaterEqual;
  else return nullptr;
  return std::make_unique<ComparisonNode>(relation, std::move(left), std::move(right));
}

ExprNodePtr MakePlus(ExprNodePtr left, ExprNodePtr right) {
  if (!left || !right || left->Type() != right->Type()) return nullptr;
  const ExprType type = left->Type();
  if (type != ExprType::Character && type != ExprType::Numeric) return nullptr;
  const std::uint32_t width = type == ExprType::Character ? left->Width() + right->Width() : 8;
  return std::make_unique<PlusNode>(type, width, std::move(left), std::move(right));
}

}  // namespace tableengine
