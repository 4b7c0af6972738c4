#include "framework/afx/CDateTimeCtrl.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    RegisterControlClasses();
    return CWnd::Create(DATETIMEPICK_CLASSW, L"", style, rect, parent, id);
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* time) const
{
    return static_cast<DWORD>(::SendMessageW(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* time)
{
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(time)));
}

BOOL CDateTimeCtrl::SetFormat(LPCWSTR format)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format)));
}

DWORD CDateTimeCtrl::GetRange(SYSTEMTIME* minimum, SYSTEMTIME* maximum) const
{
    SYSTEMTIME pair[2] = {};
    const auto flags = static_cast<DWORD>(::SendMessageW(m_hWnd, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(pair)));
    if (minimum)
        *minimum = pair[0];
    if (maximum)
        *maximum = pair[1];
    return flags;
}

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* minimum, const SYSTEMTIME* maximum)
{
    SYSTEMTIME pair[2] = {};
    WPARAM flags = 0;
    if (minimum) {
        pair[0] = *minimum;
        flags |= GDTR_MIN;
    }
    if (maximum) {
        pair[1] = *maximum;
        flags |= GDTR_MAX;
    }
    return static_cast<BOOL>(::SendMessageW(m_hWnd, DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(pair)));
}

void CDateTimeCtrl::CloseMonthCal() { ::SendMessageW(m_hWnd, DTM_CLOSEMONTHCAL, 0, 0); }
