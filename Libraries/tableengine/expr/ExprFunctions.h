#pragma once
// The functions of the expression language, found by name in one table.
// Each entry checks its arguments at parse time and fixes the result's type
// and width; adding a function is adding an entry.
#include "tableengine/expr/ExprNode.h"

#include <string_view>
#include <vector>

namespace tableengine {

// The node of NAME(arguments), or null when no function has that name or
// the arguments do not suit it.
ExprNodePtr MakeCall(std::string_view name, std::vector<ExprNodePtr> arguments);
// Whether the table has a function of that name (upper case).
bool IsFunctionName(std::string_view name);

// Upper case of UTF-8 text by the simple Unicode mapping; bytes that are not
// UTF-8 stay as they are. The result keeps the input's length in bytes: cut
// (at a whole character) or padded with blanks.
std::string UpperUtf8(const std::string& text);

}  // namespace tableengine
