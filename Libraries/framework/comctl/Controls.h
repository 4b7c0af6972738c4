#pragma once
// The basic controls as window classes: "Button" (push, default, check box,
// radio button, group box), "Static", "Edit" (single and multiple lines),
// "ListBox", "ComboBox", "ScrollBar" and "msctls_progress32". They are
// painted by the framework and answer their messages; their notices reach
// the parent as WM_COMMAND with the codes below.
#include "framework/win/WinDefs.h"
#include "framework/win/WindowRecords.h"

#include <cstddef>

// Registers the classes once per process (idempotent).
void RegisterControlClasses();

// Button styles, messages, states and notices.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr DWORD BS_LEFTTEXT = 0x20;
constexpr DWORD BS_NOTIFY = 0x4000;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr WPARAM BST_INDETERMINATE = 2;
constexpr LRESULT BST_PUSHED = 4;
constexpr LRESULT BST_FOCUS = 8;
constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_SETFOCUS = 6;
constexpr WORD BN_KILLFOCUS = 7;

// Static styles and notices.
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_ICON = 0x3;
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_ETCHEDHORZ = 0x10;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_NOTIFY = 0x100;
constexpr DWORD SS_ENDELLIPSIS = 0x4000;
constexpr DWORD SS_PATHELLIPSIS = 0x8000;
constexpr WORD STN_CLICKED = 0;
constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;

// Edit styles, messages and notices.
constexpr DWORD ES_CENTER = 0x1;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_PASSWORD = 0x20;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = 0x00C5;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr UINT EM_LINESCROLL = 0x00B6;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;
constexpr UINT EM_LINELENGTH = 0x00C1;
constexpr UINT EM_GETLINE = 0x00C4;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_MAXTEXT = 0x0501;

// List box and combo box messages and notices.
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr LRESULT LB_ERR = -1;
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr WORD LBN_SELCHANGE = 1;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_SETEDITSEL = 0x0142;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr LRESULT CB_ERR = -1;
// The dropped list shows at least this many items (30 until set; all when
// there are fewer) and is at least as tall as the template made the combo
// box below its selection field, but never taller than its items; it is at
// least as wide as the combo box and CB_SETDROPPEDWIDTH. The items of a
// CBS_OWNERDRAWVARIABLE combo box are measured by the owner as they are
// added (WM_MEASUREITEM), or set by CB_SETITEMHEIGHT; index -1 is the
// selection field.
constexpr UINT CB_SETITEMHEIGHT = 0x0153;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
constexpr UINT CB_SETMINVISIBLE = 0x1701;
constexpr UINT CB_GETMINVISIBLE = 0x1702;
constexpr DWORD CBS_SIMPLE = 0x1;
constexpr DWORD CBS_DROPDOWN = 0x2;
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x10;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x20;
constexpr DWORD CBS_SORT = 0x100;
constexpr DWORD CBS_HASSTRINGS = 0x200;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
constexpr WORD CBN_SELENDOK = 9;
constexpr WORD CBN_SELENDCANCEL = 10;
// The edit part of a combo box is an "Edit" child window with this id.
constexpr int kComboEditId = 1001;

// A drop-down combo box has its list as a "ComboLBox" pop-up window that it
// owns, made with the combo box (so hooks see it created), placed where the
// list drops and answering the list box's reading messages for the combo
// box's items. The list itself is drawn by a Qt pop-up.
constexpr UINT CB_GETCOMBOBOXINFO = 0x0164;
struct COMBOBOXINFO {
    DWORD cbSize;
    RECT rcItem;
    RECT rcButton;
    DWORD stateButton;
    HWND hwndCombo;
    HWND hwndItem;
    HWND hwndList;
};
static_assert(sizeof(COMBOBOXINFO) == 64);
static_assert(offsetof(COMBOBOXINFO, hwndCombo) == 40);
BOOL GetComboBoxInfo(HWND combo, COMBOBOXINFO* info);

// Progress bar.
constexpr UINT PBM_SETRANGE = 0x0400 + 1;
constexpr UINT PBM_SETPOS = 0x0400 + 2;
constexpr UINT PBM_DELTAPOS = 0x0400 + 3;
constexpr UINT PBM_SETSTEP = 0x0400 + 4;
constexpr UINT PBM_STEPIT = 0x0400 + 5;
constexpr UINT PBM_SETRANGE32 = 0x0400 + 6;
constexpr UINT PBM_GETRANGE = 0x0400 + 7;
constexpr UINT PBM_GETPOS = 0x0400 + 8;

// Scroll bar.
constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;
// Where a scroll-bar control with that client rectangle draws its thumb
// (the control has no arrow buttons; the thumb runs over the whole length).
RECT ScrollBarThumbRect(const RECT& client, bool vertical, const SCROLLINFO& info);

// Up-down control ("msctls_updown32"): two arrow buttons that step a
// position within a 32-bit range, tell the parent first (UDN_DELTAPOS, which
// it may refuse) and then with WM_VSCROLL (WM_HSCROLL for UDS_HORZ), and may
// show the position in a buddy window.
constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;
constexpr UINT UDM_SETRANGE = 0x0400 + 101;
constexpr UINT UDM_GETRANGE = 0x0400 + 102;
constexpr UINT UDM_SETPOS = 0x0400 + 103;
constexpr UINT UDM_GETPOS = 0x0400 + 104;
constexpr UINT UDM_SETBUDDY = 0x0400 + 105;
constexpr UINT UDM_GETBUDDY = 0x0400 + 106;
constexpr UINT UDM_SETRANGE32 = 0x0400 + 111;
constexpr UINT UDM_GETRANGE32 = 0x0400 + 112;
constexpr UINT UDM_SETPOS32 = 0x0400 + 113;
constexpr UINT UDM_GETPOS32 = 0x0400 + 114;
constexpr UINT UDN_FIRST = 0u - 721u;
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;
inline constexpr const wchar_t* UPDOWN_CLASSW = L"msctls_updown32";

// Trackbar ("msctls_trackbar32"): a slider over a range that tells the
// parent with WM_HSCROLL (WM_VSCROLL for TBS_VERT) and the TB_ codes. A
// vertical trackbar has its minimum at the top. Tick marks stand at both
// ends and at the positions set (TBM_SETTIC, or every TBM_SETTICFREQ steps
// with TBS_AUTOTICKS); TBS_ENABLESELRANGE shows a selection range along the
// channel. TBS_REVERSED only marks the control, as on Windows;
// TBS_DOWNISLEFT makes the down arrow key move towards the minimum.
constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_NOTICKS = 0x0010;
constexpr DWORD TBS_ENABLESELRANGE = 0x0020;
constexpr DWORD TBS_REVERSED = 0x0200;
constexpr DWORD TBS_DOWNISLEFT = 0x0400;
constexpr UINT TBM_GETPOS = 0x0400;
constexpr UINT TBM_GETRANGEMIN = 0x0400 + 1;
constexpr UINT TBM_GETRANGEMAX = 0x0400 + 2;
constexpr UINT TBM_GETTIC = 0x0400 + 3;
constexpr UINT TBM_SETTIC = 0x0400 + 4;
constexpr UINT TBM_SETPOS = 0x0400 + 5;
constexpr UINT TBM_SETRANGE = 0x0400 + 6;
constexpr UINT TBM_SETRANGEMIN = 0x0400 + 7;
constexpr UINT TBM_SETRANGEMAX = 0x0400 + 8;
constexpr UINT TBM_CLEARTICS = 0x0400 + 9;
constexpr UINT TBM_SETSEL = 0x0400 + 10;
constexpr UINT TBM_SETSELSTART = 0x0400 + 11;
constexpr UINT TBM_SETSELEND = 0x0400 + 12;
constexpr UINT TBM_GETPTICS = 0x0400 + 14;
constexpr UINT TBM_GETTICPOS = 0x0400 + 15;
constexpr UINT TBM_GETNUMTICS = 0x0400 + 16;
constexpr UINT TBM_GETSELSTART = 0x0400 + 17;
constexpr UINT TBM_GETSELEND = 0x0400 + 18;
constexpr UINT TBM_CLEARSEL = 0x0400 + 19;
constexpr UINT TBM_SETTICFREQ = 0x0400 + 20;
constexpr UINT TBM_SETPAGESIZE = 0x0400 + 21;
constexpr UINT TBM_GETPAGESIZE = 0x0400 + 22;
constexpr UINT TBM_SETLINESIZE = 0x0400 + 23;
constexpr UINT TBM_GETLINESIZE = 0x0400 + 24;
constexpr UINT TBM_GETTHUMBRECT = 0x0400 + 25;
constexpr UINT TBM_GETCHANNELRECT = 0x0400 + 26;
constexpr UINT TBM_SETPOSNOTIFY = 0x0400 + 66;
// Owner painting: before it paints, the trackbar sends its parent
// NM_CUSTOMDRAW (CDDS_PREPAINT, the whole client in rc, CDIS_DISABLED,
// CDIS_HOT and CDIS_SELECTED for a pressed thumb in uItemState). An owner
// that answers CDRF_SKIPDEFAULT has painted the whole control into the
// record's DC, finding its parts with TBM_GETCHANNELRECT and
// TBM_GETTHUMBRECT; the trackbar then shows that picture instead of its own.
constexpr WORD TB_LINEUP = 0;
constexpr WORD TB_LINEDOWN = 1;
constexpr WORD TB_PAGEUP = 2;
constexpr WORD TB_PAGEDOWN = 3;
constexpr WORD TB_THUMBPOSITION = 4;
constexpr WORD TB_THUMBTRACK = 5;
constexpr WORD TB_TOP = 6;
constexpr WORD TB_BOTTOM = 7;
constexpr WORD TB_ENDTRACK = 8;
inline constexpr const wchar_t* TRACKBAR_CLASSW = L"msctls_trackbar32";
