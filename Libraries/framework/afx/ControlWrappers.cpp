#include "framework/afx/ControlWrappers.h"

#include "framework/user/Messaging.h"

#include <cwchar>
#include <string>

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {

BOOL CreateControl(CWnd& control, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent,
                   UINT id)
{
    RegisterControlClasses();
    return control.Create(className, text, style, rect, parent, id);
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessageW(hwnd, message, wParam, lParam);
}

LPARAM TextParam(LPCWSTR text) { return reinterpret_cast<LPARAM>(text ? text : L""); }

// The text of a list item: its length first, then the text itself.
int ItemText(HWND hwnd, UINT lengthMessage, UINT textMessage, int index, CString& text)
{
    const LRESULT length = Send(hwnd, lengthMessage, static_cast<WPARAM>(index));
    if (length < 0) {
        text.Empty();
        return static_cast<int>(length);
    }
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    Send(hwnd, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(std::wcslen(buffer.c_str()));
    text = buffer;
    return text.GetLength();
}

} // namespace

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, L"Button", caption, style, rect, parent, id);
}

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, L"Static", text, style, rect, parent, id);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, L"Edit", L"", style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL) { Send(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), end); }

void CEdit::GetSel(int& start, int& end) const
{
    DWORD first = 0;
    DWORD last = 0;
    Send(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
}

void CEdit::ReplaceSel(LPCWSTR text, BOOL canUndo) { Send(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(canUndo), TextParam(text)); }
void CEdit::SetLimitText(UINT maximum) { Send(m_hWnd, EM_SETLIMITTEXT, maximum); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(Send(m_hWnd, EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(Send(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(readOnly))); }

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, L"ComboBox", L"", style, rect, parent, id);
}

int CComboBox::AddString(LPCWSTR text) { return static_cast<int>(Send(m_hWnd, CB_ADDSTRING, 0, TextParam(text))); }
int CComboBox::InsertString(int index, LPCWSTR text)
{
    return static_cast<int>(Send(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(index), TextParam(text)));
}
int CComboBox::DeleteString(UINT index) { return static_cast<int>(Send(m_hWnd, CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { Send(m_hWnd, CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(Send(m_hWnd, CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(Send(m_hWnd, CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) { return static_cast<int>(Send(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index))); }
int CComboBox::GetLBText(int index, CString& text) const { return ItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text); }
int CComboBox::GetLBTextLen(int index) const { return static_cast<int>(Send(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
int CComboBox::FindStringExact(int startAfter, LPCWSTR text) const
{
    return static_cast<int>(Send(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), TextParam(text)));
}
DWORD_PTR CComboBox::GetItemData(int index) const
{
    return static_cast<DWORD_PTR>(Send(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(Send(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, L"ListBox", L"", style, rect, parent, id);
}

int CListBox::AddString(LPCWSTR text) { return static_cast<int>(Send(m_hWnd, LB_ADDSTRING, 0, TextParam(text))); }
int CListBox::InsertString(int index, LPCWSTR text)
{
    return static_cast<int>(Send(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(index), TextParam(text)));
}
int CListBox::DeleteString(UINT index) { return static_cast<int>(Send(m_hWnd, LB_DELETESTRING, index)); }
void CListBox::ResetContent() { Send(m_hWnd, LB_RESETCONTENT); }
int CListBox::GetCount() const { return static_cast<int>(Send(m_hWnd, LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(Send(m_hWnd, LB_GETCURSEL)); }
int CListBox::SetCurSel(int index) { return static_cast<int>(Send(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(index))); }
int CListBox::GetText(int index, CString& text) const { return ItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, index, text); }
int CListBox::FindStringExact(int startAfter, LPCWSTR text) const
{
    return static_cast<int>(Send(m_hWnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), TextParam(text)));
}
DWORD_PTR CListBox::GetItemData(int index) const
{
    return static_cast<DWORD_PTR>(Send(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CListBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(Send(m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, TRACKBAR_CLASSW, L"", style, rect, parent, id);
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw)
{
    Send(m_hWnd, TBM_SETRANGEMIN, FALSE, minimum);
    Send(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), maximum);
}

int CSliderCtrl::GetRangeMin() const { return static_cast<int>(Send(m_hWnd, TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(Send(m_hWnd, TBM_GETRANGEMAX)); }
void CSliderCtrl::SetPos(int position) { Send(m_hWnd, TBM_SETPOS, TRUE, position); }
int CSliderCtrl::GetPos() const { return static_cast<int>(Send(m_hWnd, TBM_GETPOS)); }
void CSliderCtrl::SetTicFreq(int frequency) { Send(m_hWnd, TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
int CSliderCtrl::SetPageSize(int size) { return static_cast<int>(Send(m_hWnd, TBM_SETPAGESIZE, 0, size)); }
int CSliderCtrl::SetLineSize(int size) { return static_cast<int>(Send(m_hWnd, TBM_SETLINESIZE, 0, size)); }
void CSliderCtrl::GetChannelRect(RECT* rect) const { Send(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect)); }
void CSliderCtrl::GetThumbRect(RECT* rect) const { Send(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect)); }

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, L"msctls_progress32", L"", style, rect, parent, id);
}

void CProgressCtrl::SetRange32(int lower, int upper) { Send(m_hWnd, PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    lower = static_cast<int>(Send(m_hWnd, PBM_GETRANGE, TRUE));
    upper = static_cast<int>(Send(m_hWnd, PBM_GETRANGE, FALSE));
}

int CProgressCtrl::SetPos(int position) { return static_cast<int>(Send(m_hWnd, PBM_SETPOS, static_cast<WPARAM>(position))); }
int CProgressCtrl::GetPos() const { return static_cast<int>(Send(m_hWnd, PBM_GETPOS)); }
int CProgressCtrl::OffsetPos(int delta) { return static_cast<int>(Send(m_hWnd, PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
int CProgressCtrl::SetStep(int step) { return static_cast<int>(Send(m_hWnd, PBM_SETSTEP, static_cast<WPARAM>(step))); }
int CProgressCtrl::StepIt() { return static_cast<int>(Send(m_hWnd, PBM_STEPIT)); }

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, L"ScrollBar", L"", style, rect, parent, id);
}

int CScrollBar::GetScrollPos() const { return static_cast<int>(Send(m_hWnd, SBM_GETPOS)); }
int CScrollBar::SetScrollPos(int position, BOOL redraw)
{
    return static_cast<int>(Send(m_hWnd, SBM_SETPOS, static_cast<WPARAM>(position), redraw));
}
void CScrollBar::SetScrollRange(int minimum, int maximum, BOOL) { Send(m_hWnd, SBM_SETRANGE, static_cast<WPARAM>(minimum), maximum); }
BOOL CScrollBar::SetScrollInfo(const SCROLLINFO* info, BOOL redraw)
{
    Send(m_hWnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info));
    return info ? TRUE : FALSE;
}
BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info) const
{
    return static_cast<BOOL>(Send(m_hWnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}
