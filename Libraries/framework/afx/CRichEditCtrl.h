#pragma once
// The framework object of the rich edit control ("RichEdit20W").
#include "framework/afx/CString.h"
#include "framework/afx/CWnd.h"
#include "framework/comctl/RichEdit.h"
#include "framework/user/Messaging.h"

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    DWORD SetEventMask(DWORD mask);
    DWORD GetEventMask() const;
    // Returns the former background colour.
    COLORREF SetBackgroundColor(BOOL systemColor, COLORREF color);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void LimitText(long maximum = 0);
    long GetLimitText() const;

    void GetSel(long& start, long& end) const;
    long SetSel(long start, long end);
    void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE);
    long GetTextLength() const;
    long GetTextLengthEx(DWORD flags, UINT codePage = CP_UNICODE_RICHEDIT) const;

    int GetLineCount() const;
    int LineIndex(int line = -1) const;
    int LineLength(int position = -1) const;
    long LineFromChar(long position) const;
    // The line's text; at most `capacity` characters, with a terminating
    // zero when it fits.
    int GetLine(int line, LPWSTR buffer, int capacity) const;

    long StreamIn(int format, EDITSTREAM& stream);
    long StreamOut(int format, EDITSTREAM& stream);
    BOOL SetDefaultCharFormat(CHARFORMAT2W& format);
    BOOL SetSelectionCharFormat(CHARFORMAT2W& format);
    DWORD GetSelectionCharFormat(CHARFORMAT2W& format) const;

    BOOL CanUndo() const;
    BOOL Undo();
    void Copy();
    void Cut();
    void Paste();
    void Clear();

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
};
