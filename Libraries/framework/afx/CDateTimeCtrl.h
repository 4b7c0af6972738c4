#pragma once
// The framework object of the date-time picker ("SysDateTimePick32").
#include "framework/afx/CWnd.h"
#include "framework/comctl/DateTimePicker.h"

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // GDT_VALID with the time filled in, GDT_NONE when the picker holds no
    // date, GDT_ERROR for a null pointer.
    DWORD GetTime(SYSTEMTIME* time) const;
    // A null time means "no date" (only with DTS_SHOWNONE).
    BOOL SetTime(const SYSTEMTIME* time);
    // A null format restores the style's own.
    BOOL SetFormat(LPCWSTR format);
    // GDTR_MIN and GDTR_MAX tell which ends are set.
    DWORD GetRange(SYSTEMTIME* minimum, SYSTEMTIME* maximum) const;
    BOOL SetRange(const SYSTEMTIME* minimum, const SYSTEMTIME* maximum);
    void CloseMonthCal();
};
