#pragma once
// Property-sheet records in their 64-bit Windows layouts: the page and
// sheet descriptions that sheets and pages keep and that code reads by
// field (header flags, watermark, header texts), the notice the sheet
// sends its pages, and the numbers of the sheet's messages, notices,
// flags and controls.
#include "framework/win/NotifyRecords.h"

struct PROPSHEETPAGEW;
using LPFNPSPCALLBACKW = UINT (*)(HWND, UINT, PROPSHEETPAGEW*);
using PFNPROPSHEETCALLBACK = int (*)(HWND, UINT, LPARAM);

struct PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    union {
        LPCWSTR pszTemplate;
        const void* pResource;
    };
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKW pfnCallback;
    UINT* pcRefParent;
    LPCWSTR pszHeaderTitle;
    LPCWSTR pszHeaderSubTitle;
    HANDLE hActCtx;
    union {
        HBITMAP hbmHeader;
        LPCWSTR pszbmHeader;
    };
};
static_assert(sizeof(PROPSHEETPAGEW) == 104);
static_assert(offsetof(PROPSHEETPAGEW, pszTemplate) == 16);
static_assert(offsetof(PROPSHEETPAGEW, pfnDlgProc) == 40);
static_assert(offsetof(PROPSHEETPAGEW, pszHeaderTitle) == 72);
static_assert(offsetof(PROPSHEETPAGEW, hbmHeader) == 96);

struct PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszCaption;
    UINT nPages;
    union {
        UINT nStartPage;
        LPCWSTR pStartPage;
    };
    union {
        PROPSHEETPAGEW* ppsp;
        void** phpage;
    };
    PFNPROPSHEETCALLBACK pfnCallback;
    union {
        HBITMAP hbmWatermark;
        LPCWSTR pszbmWatermark;
    };
    HPALETTE hplWatermark;
    union {
        HBITMAP hbmHeader;
        LPCWSTR pszbmHeader;
    };
};
static_assert(sizeof(PROPSHEETHEADERW) == 96);
static_assert(offsetof(PROPSHEETHEADERW, nPages) == 40);
static_assert(offsetof(PROPSHEETHEADERW, nStartPage) == 48);
static_assert(offsetof(PROPSHEETHEADERW, ppsp) == 56);
static_assert(offsetof(PROPSHEETHEADERW, hbmWatermark) == 72);
static_assert(offsetof(PROPSHEETHEADERW, hbmHeader) == 88);

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};
static_assert(sizeof(PSHNOTIFY) == 32);
static_assert(offsetof(PSHNOTIFY, lParam) == 24);

// Sheet flags.
constexpr DWORD PSH_DEFAULT = 0x00000000;
constexpr DWORD PSH_PROPTITLE = 0x00000001;
constexpr DWORD PSH_USEHICON = 0x00000002;
constexpr DWORD PSH_USEICONID = 0x00000004;
constexpr DWORD PSH_PROPSHEETPAGE = 0x00000008;
constexpr DWORD PSH_WIZARDHASFINISH = 0x00000010;
constexpr DWORD PSH_WIZARD = 0x00000020;
constexpr DWORD PSH_USEPSTARTPAGE = 0x00000040;
constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_USECALLBACK = 0x00000100;
constexpr DWORD PSH_HASHELP = 0x00000200;
constexpr DWORD PSH_MODELESS = 0x00000400;
constexpr DWORD PSH_WIZARDCONTEXTHELP = 0x00001000;
constexpr DWORD PSH_WATERMARK = 0x00008000;
constexpr DWORD PSH_USEHBMWATERMARK = 0x00010000;
constexpr DWORD PSH_USEHPLWATERMARK = 0x00020000;
constexpr DWORD PSH_STRETCHWATERMARK = 0x00040000;
constexpr DWORD PSH_HEADER = 0x00080000;
constexpr DWORD PSH_USEHBMHEADER = 0x00100000;
constexpr DWORD PSH_USEPAGELANG = 0x00200000;
constexpr DWORD PSH_WIZARD_LITE = 0x00400000;
constexpr DWORD PSH_WIZARD97 = 0x01000000;
constexpr DWORD PSH_NOCONTEXTHELP = 0x02000000;
constexpr DWORD PSH_RESIZABLE = 0x04000000;

// Page flags.
constexpr DWORD PSP_DEFAULT = 0x00000000;
constexpr DWORD PSP_DLGINDIRECT = 0x00000001;
constexpr DWORD PSP_USEHICON = 0x00000002;
constexpr DWORD PSP_USEICONID = 0x00000004;
constexpr DWORD PSP_USETITLE = 0x00000008;
constexpr DWORD PSP_RTLREADING = 0x00000010;
constexpr DWORD PSP_HASHELP = 0x00000020;
constexpr DWORD PSP_USEREFPARENT = 0x00000040;
constexpr DWORD PSP_USECALLBACK = 0x00000080;
constexpr DWORD PSP_PREMATURE = 0x00000400;
constexpr DWORD PSP_HIDEHEADER = 0x00000800;
constexpr DWORD PSP_USEHEADERTITLE = 0x00001000;
constexpr DWORD PSP_USEHEADERSUBTITLE = 0x00002000;

// Page callback codes.
constexpr UINT PSPCB_ADDREF = 0;
constexpr UINT PSPCB_RELEASE = 1;
constexpr UINT PSPCB_CREATE = 2;

// Notices to pages (WM_NOTIFY with a PSHNOTIFY).
constexpr UINT PSN_FIRST = 0u - 200u;
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr UINT PSN_HELP = PSN_FIRST - 5;
constexpr UINT PSN_WIZBACK = PSN_FIRST - 6;
constexpr UINT PSN_WIZNEXT = PSN_FIRST - 7;
constexpr UINT PSN_WIZFINISH = PSN_FIRST - 8;
constexpr UINT PSN_QUERYCANCEL = PSN_FIRST - 9;

// Answers to PSN_APPLY.
constexpr LRESULT PSNRET_NOERROR = 0;
constexpr LRESULT PSNRET_INVALID = 1;
constexpr LRESULT PSNRET_INVALID_NOCHANGEPAGE = 2;

// Messages to the sheet.
constexpr UINT PSM_SETCURSEL = 0x0400 + 101;
constexpr UINT PSM_REMOVEPAGE = 0x0400 + 102;
constexpr UINT PSM_ADDPAGE = 0x0400 + 103;
constexpr UINT PSM_CHANGED = 0x0400 + 104;
constexpr UINT PSM_RESTARTWINDOWS = 0x0400 + 105;
constexpr UINT PSM_REBOOTSYSTEM = 0x0400 + 106;
constexpr UINT PSM_CANCELTOCLOSE = 0x0400 + 107;
constexpr UINT PSM_QUERYSIBLINGS = 0x0400 + 108;
constexpr UINT PSM_UNCHANGED = 0x0400 + 109;
constexpr UINT PSM_APPLY = 0x0400 + 110;
constexpr UINT PSM_SETWIZBUTTONS = 0x0400 + 112;
constexpr UINT PSM_PRESSBUTTON = 0x0400 + 113;
constexpr UINT PSM_SETCURSELID = 0x0400 + 114;
constexpr UINT PSM_GETTABCONTROL = 0x0400 + 116;
constexpr UINT PSM_ISDIALOGMESSAGE = 0x0400 + 117;
constexpr UINT PSM_GETCURRENTPAGEHWND = 0x0400 + 118;
constexpr UINT PSM_SETTITLEW = 0x0400 + 120;
constexpr UINT PSM_SETFINISHTEXTW = 0x0400 + 121;
constexpr UINT PSM_SETHEADERTITLEW = 0x0400 + 126;
constexpr UINT PSM_SETHEADERSUBTITLEW = 0x0400 + 127;
constexpr UINT PSM_HWNDTOINDEX = 0x0400 + 129;
constexpr UINT PSM_INDEXTOHWND = 0x0400 + 130;
constexpr UINT PSM_IDTOINDEX = 0x0400 + 133;
constexpr UINT PSM_INDEXTOID = 0x0400 + 134;
constexpr UINT PSM_GETRESULT = 0x0400 + 135;

// Wizard buttons (PSM_SETWIZBUTTONS) and buttons to press (PSM_PRESSBUTTON).
constexpr DWORD PSWIZB_BACK = 0x00000001;
constexpr DWORD PSWIZB_NEXT = 0x00000002;
constexpr DWORD PSWIZB_FINISH = 0x00000004;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x00000008;
constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
constexpr int PSBTN_HELP = 6;

// The sheet's own controls.
constexpr int ID_PSTABCONTROL = 12320; // the tab control, hidden in wizards
constexpr int ID_APPLY_NOW = 12321;
constexpr int ID_WIZBACK = 12323;
constexpr int ID_WIZNEXT = 12324;
constexpr int ID_WIZFINISH = 12325;
constexpr int ID_PSBOTTOMDIVIDER = 12326; // the line above the buttons of a wizard
constexpr int ID_PSTOPDIVIDER = 12327;    // the line under a wizard's header band
