#pragma once
// The fixed parts of binary dialog templates. In a template these parts are
// aligned on 2 bytes (the header) and 4 bytes (each item), and followed by
// variable-length fields (menu, class, title, font, item class and text,
// creation data) as UTF-16 strings or 0xFFFF-prefixed ordinals; the
// template reader walks them. Code that builds templates in memory uses
// these records directly.
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    std::int16_t x;
    std::int16_t y;
    std::int16_t cx;
    std::int16_t cy;
};

struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    std::int16_t x;
    std::int16_t y;
    std::int16_t cx;
    std::int16_t cy;
    WORD id;
};

// The extended header starts with version 1 and signature 0xFFFF.
struct DLGTEMPLATEEX_HEADER {
    WORD dlgVer;
    WORD signature;
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    WORD cDlgItems;
    std::int16_t x;
    std::int16_t y;
    std::int16_t cx;
    std::int16_t cy;
};

struct DLGITEMTEMPLATEEX_HEADER {
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    std::int16_t x;
    std::int16_t y;
    std::int16_t cx;
    std::int16_t cy;
    DWORD id;
};
#pragma pack(pop)

static_assert(sizeof(DLGTEMPLATE) == 18);
static_assert(sizeof(DLGITEMTEMPLATE) == 18);
static_assert(offsetof(DLGITEMTEMPLATE, id) == 16);
static_assert(sizeof(DLGTEMPLATEEX_HEADER) == 26);
static_assert(offsetof(DLGTEMPLATEEX_HEADER, cDlgItems) == 16);
static_assert(sizeof(DLGITEMTEMPLATEEX_HEADER) == 24);
static_assert(offsetof(DLGITEMTEMPLATEEX_HEADER, id) == 20);
