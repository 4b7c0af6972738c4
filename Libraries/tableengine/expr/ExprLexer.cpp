#include "tableengine/expr/ExprLexer.h"

#include "tableengine/DbfHeader.h"
#include "tableengine/NumberText.h"

#include <cctype>

namespace tableengine {
namespace {

bool IsNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

// Field names may hold "-" ("COL00048-N"); "->" is never part of a name.
bool IsNamePart(std::string_view text, std::size_t at) {
  const char c = text[at];
  if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') return true;
  return c == '-' && at + 1 < text.size() && text[at + 1] != '>' &&
         std::isalnum(static_cast<unsigned char>(text[at + 1]));
}

}  // namespace

ExprLexer::ExprLexer(std::string_view text) : m_text(text) {
  Scan();
}

ExprToken ExprLexer::Next() {
  ExprToken token = m_current;
  Scan();
  return token;
}

void ExprLexer::Scan() {
  while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
  m_current = ExprToken{};
  if (m_at >= m_text.size()) return;
  const char c = m_text[m_at];
  const std::size_t start = m_at;
  if (IsNameStart(c)) {
    while (m_at < m_text.size() && IsNamePart(m_text, m_at)) ++m_at;
    m_current.kind = TokenKind::Name;
    m_current.text = UpperName(m_text.substr(start, m_at - start));
    return;
  }
  if (std::isdigit(static_cast<unsigned char>(c)) ||
      (c == '.' && m_at + 1 < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at + 1])))) {
    // A point belongs to the number only before a digit: "1.AND." is 1 and ".AND.".
    const auto digitAt = [&](std::size_t at) {
      return at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[at]));
    };
    while (digitAt(m_at) || (m_at < m_text.size() && m_text[m_at] == '.' && digitAt(m_at + 1))) ++m_at;
    m_current.kind = ParseNumber(m_text.substr(start, m_at - start), m_current.number) ? TokenKind::Number
                                                                                        : TokenKind::Bad;
    return;
  }
  if (c == '.') {
    const std::size_t end = m_text.find('.', m_at + 1);
    if (end == std::string_view::npos) {
      m_current.kind = TokenKind::Bad;
      m_at = m_text.size();
      return;
    }
    m_current.kind = TokenKind::DotWord;
    m_current.text = UpperName(m_text.substr(m_at, end + 1 - m_at));
    m_at = end + 1;
    return;
  }
  if (c == '"' || c == '\'' || c == '[') {
    // Any byte but the delimiter, character 4 included.
    const char close = c == '[' ? ']' : c;
    const std::size_t end = m_text.find(close, m_at + 1);
    if (end == std::string_view::npos) {
      m_current.kind = TokenKind::Bad;
      m_at = m_text.size();
      return;
    }
    m_current.kind = TokenKind::String;
    m_current.text = std::string(m_text.substr(m_at + 1, end - m_at - 1));
    m_at = end + 1;
    return;
  }
  ++m_at;
  switch (c) {
    case '(': m_current.kind = TokenKind::LeftParen; return;
    case ')': m_current.kind = TokenKind::RightParen; return;
    case ',': m_current.kind = TokenKind::Comma; return;
    case '=': case '+': case '$':
      m_current.kind = TokenKind::Operator;
      m_current.text = std::string(1, c);
      return;
    case '-':
      // "->" joins an alias to a field of its table.
      m_current.kind = TokenKind::Operator;
      if (m_at < m_text.size() && m_text[m_at] == '>') {
        ++m_at;
        m_current.text.assign(2, '>');
        m_current.text[0] = '-';
      } else {
        m_current.text.assign(1, '-');
      }
      return;
    case '<': case '>':
      m_current.kind = TokenKind::Operator;
      m_current.text = std::string(1, c);
      if (m_at < m_text.size() && (m_text[m_at] == '=' || (c == '<' && m_text[m_at] == '>'))) {
        m_current.text += m_text[m_at++];
      }
      return;
    default:
      m_current.kind = TokenKind::Bad;
      return;
  }
}

}  // namespace tableengine
