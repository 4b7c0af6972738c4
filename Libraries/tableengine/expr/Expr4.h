#pragma once
// A parsed expression bound to the fields of one table: tag keys and tag
// filters today, queries and sorts as the language grows (the function table
// in ExprFunctions.cpp, the operators in ExprNode.h).
//
// Grammar, loosest first: .OR., .AND., .NOT., comparisons (= <> < > <= >=)
// and $, +, then literals (numbers, "text", 'text', [text], .T., .F.,
// -number), field names, alias->FIELD, NAME(arguments) and parentheses.
// Names ignore case; blanks between tokens carry no meaning.
//
// Character comparisons are of bytes: "=" compares as many bytes as the
// right side has (so it is a prefix test unless the right side is padded to
// the left's width), "<>" is its negation, and the ordering operators pad
// the shorter side with blanks.
#include "tableengine/expr/ExprNode.h"

#include <memory>
#include <string>
#include <string_view>

namespace tableengine {

struct DbfHeader;
class Data4;

class Expr4 {
public:
  // r4success, or e4expression for text that does not parse or whose parts
  // do not fit together (a type mismatch, an unknown field or function).
  // Fields of the header and the built-in functions only: tag keys and filters.
  static int Parse(const DbfHeader& header, std::string_view text, std::unique_ptr<Expr4>& result);
  // Bound to an open table: also its memos, "alias->FIELD" of the other
  // open tables of its context and the context's named calculations as
  // NAME(). The tables named must stay open while the expression lives. A
  // refusal is recorded in the context's error state without calling its
  // error hook.
  static int Parse(Data4& table, std::string_view text, std::unique_ptr<Expr4>& result);

  const std::string& Source() const { return m_source; }
  ExprType Type() const { return m_root->Type(); }
  // Bytes of a character result; 8 for numbers, dates and date-times.
  std::uint32_t Width() const { return m_root->Width(); }
  void Evaluate(const ExprRecord& record, ExprValue& out) const { m_root->Evaluate(record, out); }
  // For logical expressions (filters).
  bool IsTrue(const ExprRecord& record) const;
  // Over the current record of the table it is bound to; false (and no
  // value) for an expression parsed against a header alone.
  bool IsTrue() const;
  void Evaluate(ExprValue& out) const;
  Data4* Table() const { return m_table; }

private:
  Expr4(std::string source, ExprNodePtr root, Data4* table)
      : m_source(std::move(source)), m_root(std::move(root)), m_table(table) {}

  std::string m_source;
  ExprNodePtr m_root;
  Data4* m_table;
};

}  // namespace tableengine
