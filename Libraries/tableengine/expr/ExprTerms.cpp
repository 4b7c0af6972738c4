#include "tableengine/expr/ExprTerms.h"

#include <charconv>

namespace tableengine {
namespace {

using Tokens = std::vector<ExprToken>;

bool Lex(std::string_view text, Tokens& tokens) {
  ExprLexer lexer(text);
  while (lexer.Peek().kind != TokenKind::End) {
    if (lexer.Peek().kind == TokenKind::Bad) return false;
    tokens.push_back(lexer.Next());
  }
  return true;
}

std::string Normal(const Tokens& tokens, std::size_t begin, std::size_t end) {
  std::string normal;
  for (std::size_t i = begin; i < end; ++i) {
    if (!normal.empty()) normal += ' ';
    const ExprToken& token = tokens[i];
    switch (token.kind) {
      case TokenKind::String: normal += '\x01' + token.text + '\x01'; break;
      case TokenKind::Number: {
        char digits[64];
        const auto result = std::to_chars(digits, digits + sizeof digits, token.number);
        normal.append(digits, result.ptr);
        break;
      }
      case TokenKind::LeftParen: normal += '('; break;
      case TokenKind::RightParen: normal += ')'; break;
      case TokenKind::Comma: normal += ','; break;
      default: normal += token.text; break;
    }
  }
  return normal;
}

// Whether the parenthesis at begin closes at end - 1.
bool Enclosed(const Tokens& tokens, std::size_t begin, std::size_t end) {
  if (end - begin < 2 || tokens[begin].kind != TokenKind::LeftParen || tokens[end - 1].kind != TokenKind::RightParen) {
    return false;
  }
  int depth = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (tokens[i].kind == TokenKind::LeftParen) ++depth;
    if (tokens[i].kind == TokenKind::RightParen && --depth == 0) return i == end - 1;
  }
  return false;
}

bool IsDotWord(const ExprToken& token, const char* word) {
  return token.kind == TokenKind::DotWord && token.text == word;
}

void Split(const Tokens& tokens, std::size_t begin, std::size_t end, std::vector<ExprTerm>& terms, int depthLeft) {
  while (Enclosed(tokens, begin, end)) {
    ++begin;
    --end;
  }
  if (begin >= end) return;
  std::vector<std::size_t> ands;
  int depth = 0;
  bool hasOr = false;
  for (std::size_t i = begin; i < end; ++i) {
    if (tokens[i].kind == TokenKind::LeftParen) ++depth;
    if (tokens[i].kind == TokenKind::RightParen) --depth;
    if (depth != 0) continue;
    if (IsDotWord(tokens[i], ".OR.")) hasOr = true;
    if (IsDotWord(tokens[i], ".AND.")) ands.push_back(i);
  }
  if (hasOr || ands.empty() || depthLeft == 0) {
    terms.push_back(ExprTerm{Normal(tokens, begin, end), Tokens(tokens.begin() + static_cast<std::ptrdiff_t>(begin),
                                                                tokens.begin() + static_cast<std::ptrdiff_t>(end))});
    return;
  }
  ands.push_back(end);
  std::size_t from = begin;
  for (std::size_t at : ands) {
    Split(tokens, from, at, terms, depthLeft - 1);
    from = at + 1;
  }
}

}  // namespace

std::vector<ExprTerm> AndTerms(std::string_view text) {
  Tokens tokens;
  std::vector<ExprTerm> terms;
  if (!Lex(text, tokens)) return terms;
  // Deeper nesting stays one term: terms only narrow what is scanned.
  Split(tokens, 0, tokens.size(), terms, 32);
  return terms;
}

std::string NormalForm(std::string_view text) {
  Tokens tokens;
  if (!Lex(text, tokens)) return {};
  std::size_t begin = 0, end = tokens.size();
  while (Enclosed(tokens, begin, end)) {
    ++begin;
    --end;
  }
  return Normal(tokens, begin, end);
}

bool IsFieldEqualsConstant(const ExprTerm& term, std::string& field, ExprToken& constant) {
  const Tokens& t = term.tokens;
  if (t.size() < 3 || t[0].kind != TokenKind::Name || t[1].kind != TokenKind::Operator || t[1].text != "=") return false;
  if (t.size() == 3 && (t[2].kind == TokenKind::Number || t[2].kind == TokenKind::String)) {
    constant = t[2];
  } else if (t.size() == 4 && t[2].kind == TokenKind::Operator && t[2].text == "-" && t[3].kind == TokenKind::Number) {
    constant = t[3];
    constant.number = -constant.number;
  } else {
    return false;
  }
  field = t[0].text;
  return true;
}

}  // namespace tableengine
