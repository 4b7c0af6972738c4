#include "framework/afx/CRichEditCtrl.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    RegisterControlClasses();
    return CWnd::Create(RICHEDIT_CLASSW, L"", style, rect, parent, id);
}

DWORD CRichEditCtrl::SetEventMask(DWORD mask) { return static_cast<DWORD>(Send(EM_SETEVENTMASK, 0, mask)); }
DWORD CRichEditCtrl::GetEventMask() const { return static_cast<DWORD>(Send(EM_GETEVENTMASK)); }

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL systemColor, COLORREF color)
{
    return static_cast<COLORREF>(Send(EM_SETBKGNDCOLOR, static_cast<WPARAM>(systemColor), static_cast<LPARAM>(color)));
}

BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(Send(EM_SETREADONLY, static_cast<WPARAM>(readOnly))); }
void CRichEditCtrl::LimitText(long maximum) { Send(EM_EXLIMITTEXT, 0, maximum); }
long CRichEditCtrl::GetLimitText() const { return static_cast<long>(Send(EM_GETLIMITTEXT)); }

void CRichEditCtrl::GetSel(long& start, long& end) const
{
    CHARRANGE range{0, 0};
    Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    start = range.cpMin;
    end = range.cpMax;
}

long CRichEditCtrl::SetSel(long start, long end)
{
    CHARRANGE range{static_cast<LONG>(start), static_cast<LONG>(end)};
    return static_cast<long>(Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range)));
}

void CRichEditCtrl::ReplaceSel(LPCWSTR text, BOOL canUndo)
{
    Send(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text ? text : L""));
}

long CRichEditCtrl::GetTextLength() const { return static_cast<long>(Send(WM_GETTEXTLENGTH)); }

long CRichEditCtrl::GetTextLengthEx(DWORD flags, UINT codePage) const
{
    GETTEXTLENGTHEX request{flags, codePage};
    return static_cast<long>(Send(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request)));
}

int CRichEditCtrl::GetLineCount() const { return static_cast<int>(Send(EM_GETLINECOUNT)); }
int CRichEditCtrl::LineIndex(int line) const { return static_cast<int>(Send(EM_LINEINDEX, static_cast<WPARAM>(line))); }
int CRichEditCtrl::LineLength(int position) const
{
    return static_cast<int>(Send(EM_LINELENGTH, static_cast<WPARAM>(position)));
}
long CRichEditCtrl::LineFromChar(long position) const
{
    return static_cast<long>(Send(EM_EXLINEFROMCHAR, 0, position));
}

int CRichEditCtrl::GetLine(int line, LPWSTR buffer, int capacity) const
{
    if (!buffer || capacity <= 0)
        return 0;
    buffer[0] = static_cast<wchar_t>(std::min(capacity, 0xFFFF));
    const int copied = static_cast<int>(Send(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
    if (copied < capacity)
        buffer[copied] = L'\0';
    return copied;
}

long CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream)
{
    return static_cast<long>(Send(EM_STREAMIN, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
}

long CRichEditCtrl::StreamOut(int format, EDITSTREAM& stream)
{
    return static_cast<long>(Send(EM_STREAMOUT, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2W& format)
{
    return static_cast<BOOL>(Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format)));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2W& format)
{
    return static_cast<BOOL>(Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2W& format) const
{
    return static_cast<DWORD>(Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
}

BOOL CRichEditCtrl::CanUndo() const { return static_cast<BOOL>(Send(EM_CANUNDO)); }
BOOL CRichEditCtrl::Undo() { return static_cast<BOOL>(Send(EM_UNDO)); }
void CRichEditCtrl::Copy() { Send(WM_COPY); }
void CRichEditCtrl::Cut() { Send(WM_CUT); }
void CRichEditCtrl::Paste() { Send(WM_PASTE); }
void CRichEditCtrl::Clear() { Send(WM_CLEAR); }
