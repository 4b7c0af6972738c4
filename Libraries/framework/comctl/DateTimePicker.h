#pragma once
// The date-time picker ("SysDateTimePick32") over a Qt date-time editor:
// a date and time in calendar fields (SYSTEMTIME), shown in a Windows
// format picture, with an optional check box for "no date" (DTS_SHOWNONE)
// and a drop-down calendar. The parent hears of changes the user makes with
// WM_NOTIFY (DTN_DATETIMECHANGE, DTN_DROPDOWN, DTN_CLOSEUP, NM_SETFOCUS,
// NM_KILLFOCUS); changes made by messages notify no one.
#include "framework/win/DateTimeRecords.h"

#include <QString>

#include <string>

inline constexpr const wchar_t* DATETIMEPICK_CLASSW = L"SysDateTimePick32";

constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
constexpr DWORD DTS_TIMEFORMAT = 0x0009;
constexpr DWORD DTS_SHORTDATECENTURYFORMAT = 0x000C;
constexpr DWORD DTS_APPCANPARSE = 0x0010;
constexpr DWORD DTS_RIGHTALIGN = 0x0020;

constexpr UINT DTM_FIRST = 0x1000;
constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;
constexpr UINT DTM_GETRANGE = DTM_FIRST + 3;
constexpr UINT DTM_SETRANGE = DTM_FIRST + 4;
constexpr UINT DTM_GETMONTHCAL = DTM_FIRST + 8;
constexpr UINT DTM_CLOSEMONTHCAL = DTM_FIRST + 13;
constexpr UINT DTM_SETFORMATW = DTM_FIRST + 50;

constexpr WPARAM GDT_ERROR = static_cast<WPARAM>(-1);
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_NONE = 1;
constexpr WPARAM GDTR_MIN = 0x0001;
constexpr WPARAM GDTR_MAX = 0x0002;

constexpr UINT DTN_FIRST = 0u - 740u;
constexpr UINT DTN_FIRST2 = 0u - 753u;
constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST2 - 6;
constexpr UINT DTN_DROPDOWN = DTN_FIRST2 - 1;
constexpr UINT DTN_CLOSEUP = DTN_FIRST2;

LRESULT DateTimePickerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A Windows format picture ("dd'.'MM yyyy HH:mm tt") as a Qt display
// format; letters that are no field of the picture become quoted literals.
QString QtDateTimeFormat(const std::wstring& windowsFormat);
