#pragma once
// Records of the tab control ("SysTabControl32") in their 64-bit Windows
// layouts: the item record of TCM_INSERTITEM/TCM_GETITEM/TCM_SETITEM, the
// hit-test record and the key notice. Handlers read them by offset.
#include "framework/win/NotifyRecords.h"

struct TCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
static_assert(sizeof(TCITEMW) == 40);
static_assert(offsetof(TCITEMW, pszText) == 16);
static_assert(offsetof(TCITEMW, iImage) == 28);
static_assert(offsetof(TCITEMW, lParam) == 32);

struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};
static_assert(sizeof(TCHITTESTINFO) == 12);

// TCN_KEYDOWN. Kept in the natural layout of the other key notices here;
// the key code sits at offset 24 either way.
struct NMTCKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
static_assert(offsetof(NMTCKEYDOWN, wVKey) == 24);
