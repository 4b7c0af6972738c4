#pragma once
// A parsed expression bound to the fields of one table: tag keys and tag
// filters today, queries and sorts as the language grows (the function table
// in ExprFunctions.cpp, the operators in ExprNode.h).
//
// Grammar, loosest first: .OR., .AND., .NOT., comparisons (= <> < > <= >=),
// +, then literals (numbers, "text", 'text', [text], .T., .F., -number),
// field names, NAME(arguments) and parentheses. Names ignore case.
#include "tableengine/expr/ExprNode.h"

#include <memory>
#include <string>
#include <string_view>

namespace tableengine {

struct DbfHeader;

class Expr4 {
public:
  // r4success, or e4expression for text that does not parse or whose parts
  // do not fit together (a type mismatch, an unknown field or function).
  static int Parse(const DbfHeader& header, std::string_view text, std::unique_ptr<Expr4>& result);

  const std::string& Source() const { return m_source; }
  ExprType Type() const { return m_root->Type(); }
  // Bytes of a character result; 8 for numbers, dates and date-times.
  std::uint32_t Width() const { return m_root->Width(); }
  void Evaluate(const ExprRecord& record, ExprValue& out) const { m_root->Evaluate(record, out); }
  // For logical expressions (filters).
  bool IsTrue(const ExprRecord& record) const;

private:
  Expr4(std::string source, ExprNodePtr root) : m_source(std::move(source)), m_root(std::move(root)) {}

  std::string m_source;
  ExprNodePtr m_root;
};

}  // namespace tableengine
