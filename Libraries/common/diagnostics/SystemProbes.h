#pragma once
// Probes of what the system offers: the character set of the user's code page
// and whether a block of memory can be had.
#include "platform/WinTypes.h"

#include <cstddef>

constexpr BYTE ANSI_CHARSET = 0;

// The font character set of the user's default ANSI code page; ANSI_CHARSET
// when the code page has none.
BYTE GetUserCharset();

// Allocates a block of that size from the C library's heap and frees it at once.
BOOL CanAllocate(std::size_t size);

namespace zvk::diagnostics {

// The font character set of a code page, ANSI_CHARSET when it has none.
BYTE CharsetOfCodePage(UINT codePage);

}  // namespace zvk::diagnostics
