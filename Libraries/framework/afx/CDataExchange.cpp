#include "framework/afx/CDataExchange.h"

#include "framework/afx/CWnd.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

std::atomic<DataExchangePrompt> g_prompt{nullptr};

// The framework's own prompts.
constexpr const wchar_t* kEnterInteger = L"Enter a whole number.";
constexpr const wchar_t* kEnterNumber = L"Enter a number.";

// The trimmed text of a number in the C locale, with a leading '+' dropped
// (but not from "+-", which is no number).
std::string NumberText(const CString& text)
{
    CString copy(text);
    copy.Trim();
    std::string s = copy.ToUtf8();
    if (s.size() > 1 && s[0] == '+' && s[1] != '-')
        s.erase(0, 1);
    return s;
}

// The text must hold the number alone.
template <typename T, typename... Format>
bool ParseNumber(const CString& text, T& out, Format... format)
{
    const std::string s = NumberText(text);
    const char* first = s.data();
    const char* last = s.data() + s.size();
    const auto [end, error] = std::from_chars(first, last, out, format...);
    return error == std::errc() && end == last && first != last;
}

template <typename T>
bool ParseWhole(const CString& text, T& out)
{
    return ParseNumber(text, out);
}

bool ParseReal(const CString& text, double& out)
{
    return ParseNumber(text, out, std::chars_format::general) && std::isfinite(out);
}

CString RealText(double value, int digits)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return CString(std::string(buffer, result.ptr).c_str());
}

template <typename T>
CString WholeText(T value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return CString(std::string(buffer, result.ptr).c_str());
}

CString ControlText(HWND control) { return CString(WindowTextOf(control)); }

// The control to exchange with, or null when an earlier exchange failed or
// the control is missing.
HWND Control(CDataExchange* dx, int id) { return dx->m_bFailed ? nullptr : dx->PrepareCtrl(id); }
HWND EditControl(CDataExchange* dx, int id) { return dx->m_bFailed ? nullptr : dx->PrepareEditCtrl(id); }

template <typename T, typename Parse, typename Format>
void ExchangeNumber(CDataExchange* dx, int id, T& value, const wchar_t* prompt, Parse parse, Format format)
{
    HWND control = EditControl(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        T parsed{};
        if (!parse(ControlText(control), parsed)) {
            dx->Fail(prompt);
            return;
        }
        value = parsed;
    } else {
        SetWindowTextW(control, format(value));
    }
}

template <typename T>
void ExchangeWhole(CDataExchange* dx, int id, T& value)
{
    ExchangeNumber(dx, id, value, kEnterInteger, ParseWhole<T>, WholeText<T>);
}

void ExchangeReal(CDataExchange* dx, int id, double& value, int digits)
{
    ExchangeNumber(dx, id, value, kEnterNumber, ParseReal, [digits](double v) { return RealText(v, digits); });
}

// The selected index of a list or combo box.
void ExchangeSelection(CDataExchange* dx, int id, int& index, UINT getMessage, UINT setMessage)
{
    HWND control = Control(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageW(control, getMessage, 0, 0));
    else
        SendMessageW(control, setMessage, static_cast<WPARAM>(index), 0);
}

bool IsRadioButton(HWND hwnd)
{
    if (ClassNameOf(hwnd) != L"Button")
        return false;
    const DWORD kind = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

template <typename T>
void CheckRange(CDataExchange* dx, T value, T minimum, T maximum)
{
    if (dx->m_bFailed || !dx->m_bSaveAndValidate)
        return;
    if (value >= minimum && value <= maximum)
        return;
    CString text;
    text.Format(L"Enter a number from %s to %s.", WholeText(minimum).GetString(), WholeText(maximum).GetString());
    dx->Fail(text);
}

} // namespace

void SetDataExchangePrompt(DataExchangePrompt prompt) { g_prompt = prompt; }

CDataExchange::CDataExchange(CWnd* window, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(window)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = m_pDlgWnd ? GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    if (!control) {
        // A missing control is the program's fault; fail without a prompt.
        m_bFailed = TRUE;
        return nullptr;
    }
    m_hLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = control != nullptr;
    return control;
}

void CDataExchange::Fail(LPCWSTR text)
{
    if (text && *text) {
        if (DataExchangePrompt prompt = g_prompt.load())
            prompt(m_pDlgWnd ? m_pDlgWnd->m_hWnd : nullptr, text);
    }
    if (m_hLastControl && IsWindow(m_hLastControl)) {
        SetFocus(m_hLastControl);
        if (m_bEditLastControl)
            SendMessageW(m_hLastControl, EM_SETSEL, 0, -1);
    }
    m_bFailed = TRUE;
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = EditControl(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        value = ControlText(control);
    else
        SetWindowTextW(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeWhole(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeWhole(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, long& value) { ExchangeWhole(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, double& value) { ExchangeReal(dx, id, value, 15); }

void DDX_Text(CDataExchange* dx, int id, float& value)
{
    double wide = value;
    ExchangeReal(dx, id, wide, 6);
    if (dx->m_bSaveAndValidate && !dx->m_bFailed) {
        if (std::fabs(wide) > std::numeric_limits<float>::max()) {
            dx->Fail(kEnterNumber);
            return;
        }
        value = static_cast<float>(wide);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND control = Control(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value >= 0 && value <= 2 ? value : 0), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND first = Control(dx, id);
    if (!first)
        return;
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND button = first; button; button = GetWindow(button, GW_HWNDNEXT)) {
        if (button != first && (GetWindowLongW(button, GWL_STYLE) & WS_GROUP))
            break;
        if (!IsRadioButton(button))
            continue;
        if (dx->m_bSaveAndValidate) {
            if (SendMessageW(button, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED) && value < 0)
                value = index;
        } else {
            SendMessageW(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) { ExchangeSelection(dx, id, index, CB_GETCURSEL, CB_SETCURSEL); }

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    HWND control = Control(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        const LRESULT selected = SendMessageW(control, CB_GETCURSEL, 0, 0);
        const bool dropList = (static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & 0x3) == CBS_DROPDOWNLIST;
        if (selected != CB_ERR && dropList) {
            const LRESULT length = SendMessageW(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
            std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
            SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
            text.resize(std::wcslen(text.c_str()));
            value = text;
        } else {
            value = ControlText(control);
        }
    } else {
        const LRESULT found =
            SendMessageW(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
        if (found != CB_ERR)
            SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        else
            SetWindowTextW(control, value);
    }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) { ExchangeSelection(dx, id, index, LB_GETCURSEL, LB_SETCURSEL); }

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (dx->m_bFailed || control.m_hWnd)
        return;
    HWND hwnd = dx->PrepareCtrl(id);
    if (hwnd && !control.SubclassWindow(hwnd))
        dx->m_bFailed = TRUE;
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (dx->m_bFailed)
        return;
    if (!dx->m_bSaveAndValidate) {
        if (dx->m_hLastControl && dx->m_bEditLastControl)
            SendMessageW(dx->m_hLastControl, EM_LIMITTEXT, static_cast<WPARAM>(std::max(maxChars, 0)), 0);
        return;
    }
    if (value.GetLength() > maxChars) {
        CString text;
        text.Format(L"Enter no more than %d characters.", maxChars);
        dx->Fail(text);
    }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum) { CheckRange(dx, value, minimum, maximum); }
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minimum, UINT maximum) { CheckRange(dx, value, minimum, maximum); }
void DDV_MinMaxLong(CDataExchange* dx, long value, long minimum, long maximum) { CheckRange(dx, value, minimum, maximum); }
void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD minimum, DWORD maximum) { CheckRange(dx, value, minimum, maximum); }

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum)
{
    if (dx->m_bFailed || !dx->m_bSaveAndValidate)
        return;
    if (value >= minimum && value <= maximum)
        return;
    CString text;
    text.Format(L"Enter a number from %s to %s.", RealText(minimum, 15).GetString(), RealText(maximum, 15).GetString());
    dx->Fail(text);
}
