#pragma once
// The rich edit control ("RichEdit20W") over a Qt text editor: text with
// bold, italic and underline runs, read and written as plain text or as the
// part of RTF in RichText.h (WM_SETTEXT and EM_SETTEXTEX take either;
// EM_STREAMIN and EM_STREAMOUT move it through a callback). Character
// positions count a paragraph break as one character ("\r"); WM_GETTEXT
// gives the breaks as "\r\n". EN_CHANGE and EN_UPDATE reach the parent only
// when the event mask asks for them, for changes by code as well as by the
// user, and never while the parent is still answering an EN_CHANGE of the
// same control; EN_SETFOCUS, EN_KILLFOCUS and EN_MAXTEXT always. With
// ENM_KEYEVENTS and ENM_MOUSEEVENTS the parent sees each key and mouse
// message first (EN_MSGFILTER): it may change it, or swallow it by answering
// nonzero. With ENM_SELCHANGE it hears of every new selection (EN_SELCHANGE),
// but not of those it makes while answering one.
#include "framework/win/RichEditRecords.h"

inline constexpr const wchar_t* RICHEDIT_CLASSW = L"RichEdit20W";

constexpr UINT EM_CANPASTE = 0x0400 + 50;
constexpr UINT EM_EXGETSEL = 0x0400 + 52;
constexpr UINT EM_EXLIMITTEXT = 0x0400 + 53;
constexpr UINT EM_EXLINEFROMCHAR = 0x0400 + 54;
constexpr UINT EM_EXSETSEL = 0x0400 + 55;
constexpr UINT EM_GETCHARFORMAT = 0x0400 + 58;
constexpr UINT EM_GETEVENTMASK = 0x0400 + 59;
constexpr UINT EM_SETBKGNDCOLOR = 0x0400 + 67;
constexpr UINT EM_SETCHARFORMAT = 0x0400 + 68;
constexpr UINT EM_SETEVENTMASK = 0x0400 + 69;
constexpr UINT EM_GETPARAFORMAT = 0x0400 + 61;
constexpr UINT EM_SETPARAFORMAT = 0x0400 + 71;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
constexpr UINT EM_STREAMIN = 0x0400 + 73;
constexpr UINT EM_STREAMOUT = 0x0400 + 74;
constexpr UINT EM_GETTEXTEX = 0x0400 + 94;
constexpr UINT EM_GETTEXTLENGTHEX = 0x0400 + 95;
constexpr UINT EM_SETTEXTEX = 0x0400 + 97;

constexpr DWORD ENM_NONE = 0x0;
constexpr DWORD ENM_CHANGE = 0x1;
constexpr DWORD ENM_UPDATE = 0x2;
constexpr DWORD ENM_KEYEVENTS = 0x10000;
constexpr DWORD ENM_MOUSEEVENTS = 0x20000;
constexpr DWORD ENM_SELCHANGE = 0x80000;
constexpr UINT EN_MSGFILTER = 0x0700;
constexpr UINT EN_SELCHANGE = 0x0702;
constexpr WORD SEL_EMPTY = 0x0000;
constexpr WORD SEL_TEXT = 0x0001;

constexpr DWORD PFM_ALIGNMENT = 0x00000008;
constexpr WORD PFA_LEFT = 1;
constexpr WORD PFA_RIGHT = 2;
constexpr WORD PFA_CENTER = 3;
constexpr WORD PFA_JUSTIFY = 4;

constexpr WPARAM SF_TEXT = 0x0001;
constexpr WPARAM SF_RTF = 0x0002;
constexpr WPARAM SF_UNICODE = 0x0010;
constexpr WPARAM SFF_SELECTION = 0x8000;

constexpr DWORD ST_DEFAULT = 0;
constexpr DWORD ST_KEEPUNDO = 1;
constexpr DWORD ST_SELECTION = 2;
constexpr DWORD GT_DEFAULT = 0;
constexpr DWORD GT_USECRLF = 1;
constexpr DWORD GT_SELECTION = 2;
constexpr DWORD GTL_DEFAULT = 0;
constexpr DWORD GTL_USECRLF = 1;
constexpr DWORD GTL_NUMBYTES = 16;
constexpr UINT CP_UNICODE_RICHEDIT = 1200;

constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x0001;
constexpr DWORD CFE_ITALIC = 0x0002;
constexpr DWORD CFE_UNDERLINE = 0x0004;
constexpr DWORD CFE_STRIKEOUT = 0x0008;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;
constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_ALL = 0x0004;

LRESULT RichEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
