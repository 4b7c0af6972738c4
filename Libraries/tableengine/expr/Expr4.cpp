#include "tableengine/expr/Expr4.h"

#include "tableengine/DbfHeader.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/expr/ExprFunctions.h"
#include "tableengine/expr/ExprLexer.h"

#include <vector>

namespace tableengine {
namespace {

// Nesting deeper than this is refused rather than risk the stack.
constexpr int kMaxDepth = 200;

class Parser {
public:
  Parser(const DbfHeader& header, std::string_view text) : m_header(header), m_lexer(text) {}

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
    if (next.kind == TokenKind::Operator && next.text != "+" && next.text != "-" && next.text != "$") {
      const std::string op = m_lexer.Next().text;
      return MakeComparison(op, std::move(left), ParseSum());
    }
    return left;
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
    return MakeField(m_header.fields[static_cast<std::size_t>(index)]);
  }

  ExprNodePtr Call(const std::string& name) {
    m_lexer.Next();  // "("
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
  ExprLexer m_lexer;
  int m_depth = 0;
};

}  // namespace

int Expr4::Parse(const DbfHeader& header, std::string_view text, std::unique_ptr<Expr4>& result) {
  result.reset();
  ExprNodePtr root = Parser(header, text).ParseWhole();
  if (!root) return e4expression;
  result.reset(new Expr4(std::string(text), std::move(root)));
  return r4success;
}

bool Expr4::IsTrue(const ExprRecord& record) const {
  ExprValue value;
  m_root->Evaluate(record, value);
  return value.type == ExprType::Logical && value.logical;
}

}  // namespace tableengine
