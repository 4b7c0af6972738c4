#pragma once
// Reading the texts of format rows, which are fixed fields that a full name
// leaves without a zero, and extension lists of zero-ended names.
#include "plugins/interface/EncoderInterface.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// The names of a list ended by an empty name; a null list has none.
std::vector<std::string> ExtensionList(const char* list);
// Whether the list names the extension, without regard to case.
bool ExtensionListHas(const char* list, const std::string& extension);
// The layered format's row ("ZVKC").
bool IsLayeredRow(const IEP_FormatInfoS& row);
