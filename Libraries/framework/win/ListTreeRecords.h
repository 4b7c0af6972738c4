#pragma once
// The records of the header, list-view and tree-view controls, in the
// layouts of 64-bit Windows: handlers cast the NMHDR pointer to the larger
// record and read it by offset, and callers fill the item records field by
// field. Text travels through pointers to wide text (wchar_t here).
#include "framework/win/NotifyRecords.h"
#include "framework/win/Messages.h"
#include "framework/win/WindowRecords.h"

#include <cstddef>

// Item states of custom drawing (NMCUSTOMDRAW::uItemState).
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_GRAYED = 0x0002;
constexpr UINT CDIS_DISABLED = 0x0004;
constexpr UINT CDIS_CHECKED = 0x0008;
constexpr UINT CDIS_FOCUS = 0x0010;
constexpr UINT CDIS_DEFAULT = 0x0020;
constexpr UINT CDIS_HOT = 0x0040;
constexpr UINT CDIS_MARKED = 0x0080;
constexpr UINT CDIS_INDETERMINATE = 0x0100;
constexpr DWORD CDDS_ITEMPREERASE = CDDS_ITEM | CDDS_PREERASE;
constexpr DWORD CDDS_ITEMPOSTERASE = CDDS_ITEM | CDDS_POSTERASE;

struct HDITEMW {
    UINT mask;
    int cxy;
    LPWSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
    UINT type;
    void* pvFilter;
    UINT state;
};
static_assert(sizeof(HDITEMW) == 72);
static_assert(offsetof(HDITEMW, fmt) == 28);
static_assert(offsetof(HDITEMW, iImage) == 40);
static_assert(offsetof(HDITEMW, state) == 64);

struct NMHEADERW {
    NMHDR hdr;
    int iItem;
    int iButton;
    HDITEMW* pitem;
};
static_assert(sizeof(NMHEADERW) == 40);
static_assert(offsetof(NMHEADERW, pitem) == 32);

struct HDHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
};
static_assert(sizeof(HDHITTESTINFO) == 16);

struct HDLAYOUT {
    RECT* prc;
    WINDOWPOS* pwpos;
};
static_assert(sizeof(HDLAYOUT) == 16);

struct LVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
    int cxMin;
    int cxDefault;
    int cxIdeal;
};
static_assert(sizeof(LVCOLUMNW) == 56);
static_assert(offsetof(LVCOLUMNW, pszText) == 16);
static_assert(offsetof(LVCOLUMNW, iOrder) == 36);

struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
    int iGroup;
};
static_assert(sizeof(LVHITTESTINFO) == 24);

struct TVITEMEXW {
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
    int iIntegral;
    UINT uStateEx;
    HWND hwnd;
    int iExpandedImage;
    int iReserved;
};
static_assert(sizeof(TVITEMEXW) == 80);
static_assert(offsetof(TVITEMEXW, iIntegral) == 56);
static_assert(offsetof(TVITEMEXW, hwnd) == 64);

struct TVINSERTSTRUCTW {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    union {
        TVITEMEXW itemex;
        TVITEMW item;
    };
};
static_assert(sizeof(TVINSERTSTRUCTW) == 96);
static_assert(offsetof(TVINSERTSTRUCTW, item) == 16);

struct TVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};
static_assert(sizeof(TVHITTESTINFO) == 24);
static_assert(offsetof(TVHITTESTINFO, hItem) == 16);

using PFNTVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);
struct TVSORTCB {
    HTREEITEM hParent;
    PFNTVCOMPARE lpfnCompare;
    LPARAM lParam;
};
static_assert(sizeof(TVSORTCB) == 24);

struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
static_assert(sizeof(NMTVKEYDOWN) == 32);

using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);
