#pragma once
// The terms a logical expression is the conjunction of, found from its text
// so that a query can be matched against tags: "A .AND. (B .AND. C)" is the
// terms A, B and C; an expression with .OR. at its top is one term. Each
// term has a normal form that ignores case, blanks, the kind of quotes and
// parentheses around the whole term, so that ".NOT. DELETED()" in a query
// and ".not.deleted()" in a tag filter are one term.
#include "tableengine/expr/ExprLexer.h"

#include <string>
#include <string_view>
#include <vector>

namespace tableengine {

struct ExprTerm {
  std::string normal;
  std::vector<ExprToken> tokens;
};

// Empty for text that does not lex.
std::vector<ExprTerm> AndTerms(std::string_view text);
// The normal form of a whole expression ("" for text that does not lex).
std::string NormalForm(std::string_view text);

// A term of the form "FIELD = constant" (a number, a negative number or a
// string): the field's name (upper case) and the constant's token.
bool IsFieldEqualsConstant(const ExprTerm& term, std::string& field, ExprToken& constant);

}  // namespace tableengine
