#pragma once
// The 16-byte identifier of metadata kinds and component interfaces, in the
// Windows layout (three little-endian numbers, then eight bytes), so that
// arrays of them cross module boundaries and registry values unchanged.
#include "platform/WinTypes.h"

#include <cstring>

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16);

inline bool operator==(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
