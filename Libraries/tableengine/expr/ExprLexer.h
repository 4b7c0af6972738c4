#pragma once
// Splits expression text into tokens. Names and dotted words (".AND.") are
// upper-cased, since the language ignores case; blanks between tokens carry
// no meaning.
#include <string>
#include <string_view>

namespace tableengine {

enum class TokenKind { End, Name, Number, String, LeftParen, RightParen, Comma, Operator, DotWord, Bad };

struct ExprToken {
  TokenKind kind = TokenKind::End;
  std::string text;  // the name, the string's contents, the operator or the dotted word
  double number = 0;
};

class ExprLexer {
public:
  explicit ExprLexer(std::string_view text);
  const ExprToken& Peek() const { return m_current; }
  ExprToken Next();

private:
  void Scan();

  std::string_view m_text;
  std::size_t m_at = 0;
  ExprToken m_current;
};

}  // namespace tableengine
