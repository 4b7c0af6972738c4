#pragma once
// Copies a display name into a source's 261-character buffer, cut to 260.
#include <cstddef>

void CopySourceName(wchar_t (&target)[261], const wchar_t* name);
