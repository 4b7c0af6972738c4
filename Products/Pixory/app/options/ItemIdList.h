#pragma once
// The program's stored form of a shell item-id list: items of a 16-bit
// little-endian byte count (the count's own two bytes included) followed by
// the item's bytes, ended by a 16-bit zero. Here an item's bytes are one path
// component in UTF-16LE; a component that starts with "::" names a virtual
// folder by its token.
//
// A small reader and writer for the option groups that store such lists,
// until the common library has its own item-id list class.
#include "platform/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace item_id_list {

// The byte count of the list at data, terminator included, when data holds
// exactly one well-formed list of `size` bytes; 0 otherwise (truncated, an
// item count below 2 or past the end, or bytes after the terminator).
std::size_t ValidatedSize(const BYTE* data, std::size_t size);

// The list of the components; a component must not be empty and must fit
// an item's 16-bit count.
std::vector<BYTE> FromComponents(const std::vector<std::wstring>& components);
// The components of a well-formed list.
std::optional<std::vector<std::wstring>> Components(const std::vector<BYTE>& list);

}  // namespace item_id_list
