#include "tableengine/expr/Expr4.h"

#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/DbfHeader.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/expr/ExprFunctions.h"
#include "tableengine/expr/ExprLexer.h"

#include <vector>

namespace tableengine {
namespace {

// Nesting deeper than this is refused rather than risk the stack.
constexpr int kMaxDepth = 200;

// NAME(): a named calculation of the context, evaluated over the current
// record of the table it was parsed against. It keeps the calculation it
// was parsed with, so that replacing or removing the name later changes
// nothing here.
class CalculationNode : public ExprNode {
public:
  explicit CalculationNode(std::shared_ptr<const Expr4> calculation)
      : ExprNode(calculation->Type(), calculation->Width()), m_calculation(std::move(calculation)) {}
  void Evaluate(const ExprRecord& record, ExprValue& out) const override {
    const Data4* table = m_calculation->Table();
    m_calculation->Evaluate(table ? ExprRecord{&table->Header(), table->Record()} : record, out);
  }

private:
  std::shared_ptr<const Expr4> m_calculation;
};

class Parser {
public:
  // Without a table only the header's fields and the functions are known
  // (tag keys and filters); with one also its memos, the other open tables
  // of its context by alias, and the context's named calculations.
  Parser(const DbfHeader& header, Data4* table, std::string_view text)
      : m_header(header), m_table(table), m_lexer(text) {}

  ExprNodePtr ParseWhole() {
    ExprNodePtr root = ParseOr();
    if (!root || m_lexer.Peek().kind != TokenKind::End) return nullptr;
    return root;
  }

private:
  bool AcceptDotWord(const char* word) {
    if (m_lexer.Peek().kind != TokenKind::DotWord || m_lexer.Peek().text != word) return false;
    m_lexer.Next();
    return true;
  }

  bool AcceptOperator(const char* op) {
    if (m_lexer.Peek().kind != TokenKind::Operator || m_lexer.Peek().text != op) return false;
    m_lexer.Next();
    return true;
  }

  ExprNodePtr ParseOr() {
    if (++m_depth > kMaxDepth) return nullptr;
    ExprNodePtr left = ParseAnd();
    while (left && AcceptDotWord(".OR.")) left = MakeAndOr(false, std::move(left), ParseAnd());
    --m_depth;
    return left;
  }

  ExprNodePtr ParseAnd() {
    ExprNodePtr left = ParseNot();
    while (left && AcceptDotWord(".AND.")) left = MakeAndOr(true, std::move(left), ParseNot());
    return left;
  }

  ExprNodePtr ParseNot() {
    if (AcceptDotWord(".NOT.")) {
      if (++m_depth > kMaxDepth) return nullptr;
      ExprNodePtr operand = ParseNot();
      --m_depth;
      return MakeNot(std::move(operand));
    }
    return ParseComparison();
  }

  ExprNodePtr ParseComparison() {
    ExprNodePtr left = ParseSum();
    if (!left) return nullptr;
    const ExprToken& next = m_lexer.Peek();
    if (next.kind != TokenKind::Operator || next.text == "+" || next.text == "-" || next.text == "->") return left;
    const std::string op = m_lexer.Next().text;
    if (op == "$") return MakeContains(std::move(left), ParseSum());
    return MakeComparison(op, std::move(left), ParseSum());
  }

  ExprNodePtr ParseSum() {
    ExprNodePtr left = ParsePrimary();
    while (left && AcceptOperator("+")) left = MakePlus(std::move(left), ParsePrimary());
    return left;
  }

  ExprNodePtr ParsePrimary() {
    ExprToken token = m_lexer.Next();
    switch (token.kind) {
      case TokenKind::Number: return Number(token.number);
      case TokenKind::String: {
        ExprValue value;
        value.type = ExprType::Character;
        value.text = std::move(token.text);
        return MakeConstant(std::move(value));
      }
      case TokenKind::Operator:
        if (token.text == "-" && m_lexer.Peek().kind == TokenKind::Number) return Number(-m_lexer.Next().number);
        return nullptr;
      case TokenKind::DotWord:
        if (token.text == ".T." || token.text == ".F.") {
          ExprValue value;
          value.logical = token.text == ".T.";
          return MakeConstant(std::move(value));
        }
        return nullptr;
      case TokenKind::LeftParen: {
        if (++m_depth > kMaxDepth) return nullptr;
        ExprNodePtr inner = ParseOr();
        --m_depth;
        if (m_lexer.Next().kind != TokenKind::RightParen) return nullptr;
        return inner;
      }
      case TokenKind::Name:
        if (m_lexer.Peek().kind == TokenKind::LeftParen) return Call(token.text);
        if (m_lexer.Peek().kind == TokenKind::Operator && m_lexer.Peek().text == "->") {
          m_lexer.Next();
          if (m_lexer.Peek().kind != TokenKind::Name) return nullptr;
          return AliasField(token.text, m_lexer.Next().text);
        }
        return Field(token.text);
      default:
        return nullptr;
    }
  }

  static ExprNodePtr Number(double number) {
    ExprValue value;
    value.type = ExprType::Numeric;
    value.number = number;
    return MakeConstant(std::move(value));
  }

  ExprNodePtr Field(const std::string& name) {
    const int index = m_header.FindField(name);
    if (index < 0) return nullptr;
    const FieldLayout& field = m_header.fields[static_cast<std::size_t>(index)];
    if (field.IsMemo() && m_table != nullptr) return MakeMemo(field, *m_table);
    return MakeField(field);
  }

  // The alias of an open table of the context, without regard to case; the
  // table's own alias names its own record.
  ExprNodePtr AliasField(const std::string& alias, const std::string& name) {
    if (m_table == nullptr) return nullptr;
    Data4* source = nullptr;
    for (const auto& table : m_table->Context().Tables()) {
      if (UpperName(table->Alias()) == alias) {
        source = table.get();
        break;
      }
    }
    if (source == nullptr) return nullptr;
    const int index = source->Header().FindField(name);
    if (index < 0) return nullptr;
    const FieldLayout& field = source->Header().fields[static_cast<std::size_t>(index)];
    if (field.IsMemo()) return MakeMemo(field, *source);
    return MakeField(field, source == m_table ? nullptr : source);
  }

  ExprNodePtr Calculation(const std::string& name) {
    if (m_table == nullptr) return nullptr;
    std::shared_ptr<const Expr4> calculation = m_table->Context().CalcFind(name);
    if (!calculation) return nullptr;
    return std::make_unique<CalculationNode>(std::move(calculation));
  }

  ExprNodePtr Call(const std::string& name) {
    m_lexer.Next();  // "("
    if (!IsFunctionName(name)) {
      if (m_lexer.Next().kind != TokenKind::RightParen) return nullptr;
      return Calculation(name);
    }
    if (++m_depth > kMaxDepth) return nullptr;
    std::vector<ExprNodePtr> arguments;
    if (m_lexer.Peek().kind != TokenKind::RightParen) {
      do {
        ExprNodePtr argument = ParseOr();
        if (!argument) return nullptr;
        arguments.push_back(std::move(argument));
      } while (m_lexer.Peek().kind == TokenKind::Comma && (m_lexer.Next(), true));
    }
    --m_depth;
    if (m_lexer.Next().kind != TokenKind::RightParen) return nullptr;
    return MakeCall(name, std::move(arguments));
  }

  const DbfHeader& m_header;
  Data4* m_table;
  ExprLexer m_lexer;
  int m_depth = 0;
};

}  // namespace

int Expr4::Parse(const DbfHeader& header, std::string_view text, std::unique_ptr<Expr4>& result) {
  result.reset();
  ExprNodePtr root = Parser(header, nullptr, text).ParseWhole();
  if (!root) return e4expression;
  result.reset(new Expr4(std::string(text), std::move(root), nullptr));
  return r4success;
}

int Expr4::Parse(Data4& table, std::string_view text, std::unique_ptr<Expr4>& result) {
  result.reset();
  ExprNodePtr root = Parser(table.Header(), &table, text).ParseWhole();
  if (!root) {
    // The caller's mistake, not damage: recorded, but the error hook is not
    // called (it would have every index rebuilt at the next start).
    table.Context().ErrorSet(e4expression);
    return e4expression;
  }
  result.reset(new Expr4(std::string(text), std::move(root), &table));
  return r4success;
}

bool Expr4::IsTrue() const {
  return m_table != nullptr && IsTrue(ExprRecord{&m_table->Header(), m_table->Record()});
}

void Expr4::Evaluate(ExprValue& out) const {
  if (m_table != nullptr) Evaluate(ExprRecord{&m_table->Header(), m_table->Record()}, out);
}

bool Expr4::IsTrue(const ExprRecord& record) const {
  ExprValue value;
  m_root->Evaluate(record, value);
  return value.type == ExprType::Logical && value.logical;
}

}  // namespace tableengine
