#pragma once
// How the registry store compares names.
#include <string>
#include <string_view>

namespace registry_detail {

// The name as the store compares it, in UTF-8: lower case by the same rule
// whatever the process's locale, so that every process finds the same key.
std::string FoldName(std::wstring_view name);

}  // namespace registry_detail
