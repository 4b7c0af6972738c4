#pragma once
// Dialog data exchange: DoDataExchange moves values between member
// variables and the controls of a window, in the direction UpdateData
// asks for. A value that cannot be taken (a number that does not parse, a
// value out of range, text too long) prompts the user, puts the focus on
// its control and fails the exchange; the remaining DDX/DDV calls of that
// pass do nothing, so the window stays open with the members unchanged
// from that point on.
#include "framework/afx/CString.h"
#include "framework/win/WinDefs.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* window, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    BOOL m_bFailed = FALSE;

    // The control with that id (remembered for DDV and Fail); null and a
    // failed exchange when there is none.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Prompts with `text`, then fails.
    void Fail(LPCWSTR text = nullptr);

    HWND m_hLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// How a failed exchange tells the user; the message-box layer installs its
// own. Without one the prompt is not shown.
using DataExchangePrompt = void (*)(HWND owner, LPCWSTR text);
void SetDataExchangePrompt(DataExchangePrompt prompt);

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
// DWORD values use the UINT form (the same type here).
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked radio button in the group that starts at `id`
// (up to the next WS_GROUP), -1 when none is checked.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
// Subclasses the control into `control` the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minimum, UINT maximum);
void DDV_MinMaxLong(CDataExchange* dx, long value, long minimum, long maximum);
void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD minimum, DWORD maximum);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum);
