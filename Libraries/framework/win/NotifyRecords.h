#pragma once
// The WM_NOTIFY record and the members of its family that the controls
// send. Layouts are those of 64-bit Windows, since handlers cast the NMHDR
// pointer to the larger record and read it by offset. Text travels through
// pointers to wide text (wchar_t here).
#include "framework/win/WinDefs.h"

#include <cstddef>

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
static_assert(sizeof(NMHDR) == 24);

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
static_assert(sizeof(NMCUSTOMDRAW) == 80);
static_assert(offsetof(NMCUSTOMDRAW, hdc) == 32);
static_assert(offsetof(NMCUSTOMDRAW, dwItemSpec) == 56);
static_assert(offsetof(NMCUSTOMDRAW, lItemlParam) == 72);

struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
    DWORD dwItemType;
    COLORREF clrFace;
    int iIconEffect;
    int iIconPhase;
    int iPartId;
    int iStateId;
    RECT rcText;
    UINT uAlign;
};
static_assert(sizeof(NMLVCUSTOMDRAW) == 136);
static_assert(offsetof(NMLVCUSTOMDRAW, rcText) == 116);

struct NMTVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iLevel;
};
static_assert(sizeof(NMTVCUSTOMDRAW) == 96);

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
static_assert(sizeof(NMLISTVIEW) == 64);
static_assert(offsetof(NMLISTVIEW, ptAction) == 44);
static_assert(offsetof(NMLISTVIEW, lParam) == 56);

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
static_assert(sizeof(NMITEMACTIVATE) == 72);

struct LVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
    int iGroupId;
    UINT cColumns;
    UINT* puColumns;
    int* piColFmt;
    int iGroup;
};
static_assert(sizeof(LVITEMW) == 88);
static_assert(offsetof(LVITEMW, pszText) == 24);
static_assert(offsetof(LVITEMW, lParam) == 40);
static_assert(offsetof(LVITEMW, puColumns) == 64);

struct NMLVDISPINFOW {
    NMHDR hdr;
    LVITEMW item;
};
static_assert(sizeof(NMLVDISPINFOW) == 112);

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
static_assert(sizeof(NMLVKEYDOWN) == 32);

struct NMLVCACHEHINT {
    NMHDR hdr;
    int iFrom;
    int iTo;
};
static_assert(sizeof(NMLVCACHEHINT) == 32);

struct TVITEMW {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
static_assert(sizeof(TVITEMW) == 56);
static_assert(offsetof(TVITEMW, hItem) == 8);
static_assert(offsetof(TVITEMW, lParam) == 48);

struct NMTREEVIEWW {
    NMHDR hdr;
    UINT action;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};
static_assert(sizeof(NMTREEVIEWW) == 152);
static_assert(offsetof(NMTREEVIEWW, itemOld) == 32);
static_assert(offsetof(NMTREEVIEWW, itemNew) == 88);
static_assert(offsetof(NMTREEVIEWW, ptDrag) == 144);

struct NMTVDISPINFOW {
    NMHDR hdr;
    TVITEMW item;
};
static_assert(sizeof(NMTVDISPINFOW) == 80);

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
static_assert(sizeof(NMUPDOWN) == 32);

// The tool-tip text request. Its inline buffer holds wide text of this
// platform, so only the header part keeps the Windows offsets.
struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    wchar_t szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
static_assert(offsetof(NMTTDISPINFOW, lpszText) == 24);

struct NMMOUSE {
    NMHDR hdr;
    DWORD_PTR dwItemSpec;
    DWORD_PTR dwItemData;
    POINT pt;
    LPARAM dwHitInfo;
};
static_assert(sizeof(NMMOUSE) == 56);
