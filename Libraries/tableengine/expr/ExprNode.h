#pragma once
// The evaluable tree of a parsed expression. Every node knows its result
// type, and a character node its width, from parse time: key lengths come
// from them. The Make functions answer null when the operands do not suit
// the node, which the parser reports as a bad expression.
#include "tableengine/expr/ExprValue.h"

#include <memory>
#include <string>

namespace tableengine {

struct FieldLayout;
class Data4;

class ExprNode {
public:
  ExprNode(ExprType type, std::uint32_t width) : m_type(type), m_width(width) {}
  virtual ~ExprNode() = default;
  ExprNode(const ExprNode&) = delete;
  ExprNode& operator=(const ExprNode&) = delete;

  ExprType Type() const { return m_type; }
  std::uint32_t Width() const { return m_width; }
  virtual void Evaluate(const ExprRecord& record, ExprValue& out) const = 0;
  // The value of a literal, for arguments that must be known at parse time
  // (widths of LEFT and STRZERO); null for anything else.
  virtual const ExprValue* Constant() const { return nullptr; }

private:
  ExprType m_type;
  std::uint32_t m_width;
};

using ExprNodePtr = std::unique_ptr<ExprNode>;

ExprNodePtr MakeConstant(ExprValue value);
// Character, numeric, date, date-time and logical fields; null for memos.
// Without a source the field is read from the record evaluated over; with
// one, from that table's current record, which must stay open while the
// node lives.
ExprNodePtr MakeField(const FieldLayout& field, const Data4* source = nullptr);
// A memo of the table's current record, read at each evaluation.
ExprNodePtr MakeMemo(const FieldLayout& field, Data4& table);
// "$": substring of bytes.
ExprNodePtr MakeContains(ExprNodePtr left, ExprNodePtr right);
ExprNodePtr MakeDeleted();
ExprNodePtr MakeNot(ExprNodePtr operand);
ExprNodePtr MakeAndOr(bool isAnd, ExprNodePtr left, ExprNodePtr right);
// "=", "<>", "<", ">", "<=", ">=" on two operands of one type.
ExprNodePtr MakeComparison(const std::string& op, ExprNodePtr left, ExprNodePtr right);
// "+": concatenation of characters, sum of numbers.
ExprNodePtr MakePlus(ExprNodePtr left, ExprNodePtr right);

// Keeps a character value at exactly width bytes: cut or padded with blanks.
void FitWidth(std::string& text, std::uint32_t width);

}  // namespace tableengine
