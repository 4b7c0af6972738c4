#pragma once
// The records of the rich edit control's messages, in the layouts of
// 64-bit Windows. The face name of a character format is UTF-16, as in the
// Windows record.
#include "framework/win/NotifyRecords.h"
#include "framework/win/WinDefs.h"

#include <cstddef>

struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};
static_assert(sizeof(CHARRANGE) == 8);

// The stream callback is called again and again with a buffer: on input it
// fills it and reports the bytes written in *transferred (0 ends the
// stream); on output it takes the bytes given. A nonzero return stops the
// transfer and is kept in dwError.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* transferred);

struct EDITSTREAM {
    DWORD_PTR dwCookie;
    DWORD dwError;
    EDITSTREAMCALLBACK pfnCallback;
};
static_assert(sizeof(EDITSTREAM) == 24);
static_assert(offsetof(EDITSTREAM, dwError) == 8);
static_assert(offsetof(EDITSTREAM, pfnCallback) == 16);

struct SETTEXTEX {
    DWORD flags;
    UINT codepage;
};
static_assert(sizeof(SETTEXTEX) == 8);

struct GETTEXTEX {
    DWORD cb; // bytes of the buffer
    DWORD flags;
    UINT codepage;
    LPCSTR lpDefaultChar;
    BOOL* lpUsedDefChar;
};
static_assert(sizeof(GETTEXTEX) == 32);
static_assert(offsetof(GETTEXTEX, lpDefaultChar) == 16);

struct GETTEXTLENGTHEX {
    DWORD flags;
    UINT codepage;
};
static_assert(sizeof(GETTEXTLENGTHEX) == 8);

struct CHARFORMAT2W {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight; // twips
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    WCHAR16 szFaceName[32];
    WORD wWeight;
    SHORT sSpacing;
    COLORREF crBackColor;
    LCID lcid;
    DWORD dwCookie;
    SHORT sStyle;
    WORD wKerning;
    BYTE bUnderlineType;
    BYTE bAnimation;
    BYTE bRevAuthor;
    BYTE bUnderlineColor;
};
static_assert(sizeof(CHARFORMAT2W) == 116);
static_assert(offsetof(CHARFORMAT2W, szFaceName) == 26);
static_assert(offsetof(CHARFORMAT2W, wWeight) == 90);
static_assert(offsetof(CHARFORMAT2W, crBackColor) == 96);
// The shorter record (CHARFORMATW) is the first 92 bytes.
constexpr UINT kCharFormatWSize = 92;

// A key or mouse message offered to the parent first (EN_MSGFILTER).
struct MSGFILTER {
    NMHDR nmhdr;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
static_assert(sizeof(MSGFILTER) == 48);
static_assert(offsetof(MSGFILTER, msg) == 24);
static_assert(offsetof(MSGFILTER, wParam) == 32);

// The new selection (EN_SELCHANGE).
struct SELCHANGE {
    NMHDR nmhdr;
    CHARRANGE chrg;
    WORD seltyp;
};
static_assert(sizeof(SELCHANGE) == 40);
static_assert(offsetof(SELCHANGE, chrg) == 24);
static_assert(offsetof(SELCHANGE, seltyp) == 32);

constexpr int MAX_TAB_STOPS = 32;

struct PARAFORMAT2 {
    UINT cbSize;
    DWORD dwMask;
    WORD wNumbering;
    WORD wEffects;
    LONG dxStartIndent;
    LONG dxRightIndent;
    LONG dxOffset;
    WORD wAlignment;
    SHORT cTabCount;
    LONG rgxTabs[MAX_TAB_STOPS];
    LONG dySpaceBefore;
    LONG dySpaceAfter;
    LONG dyLineSpacing;
    SHORT sStyle;
    BYTE bLineSpacingRule;
    BYTE bOutlineLevel;
    WORD wShadingWeight;
    WORD wShadingStyle;
    WORD wNumberingStart;
    WORD wNumberingStyle;
    WORD wNumberingTab;
    WORD wBorderSpace;
    WORD wBorderWidth;
    WORD wBorders;
};
static_assert(sizeof(PARAFORMAT2) == 188);
static_assert(offsetof(PARAFORMAT2, wAlignment) == 24);
static_assert(offsetof(PARAFORMAT2, rgxTabs) == 28);
// The shorter record (PARAFORMAT) is the first 156 bytes.
constexpr UINT kParaFormatSize = 156;
