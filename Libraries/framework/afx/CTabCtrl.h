#pragma once
// The framework object of a tab control ("SysTabControl32"): creates the
// control and sends its TCM_ messages. The pages stay the owner's windows.
#include "framework/afx/CImageList.h"
#include "framework/afx/CWnd.h"
#include "framework/comctl/TabControl.h"
#include "framework/user/Messaging.h"

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    LONG InsertItem(int index, TCITEMW* item);
    LONG InsertItem(int index, LPCWSTR text);
    LONG InsertItem(int index, LPCWSTR text, int image);
    LONG InsertItem(UINT mask, int index, LPCWSTR text, int image, LPARAM param);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL GetItem(int index, TCITEMW* item) const;
    BOOL SetItem(int index, TCITEMW* item);
    int GetItemCount() const;

    int GetCurSel() const;
    // Silent: no TCN_ notices. Returns the former selection or -1.
    int SetCurSel(int index);
    int GetCurFocus() const;
    // As a user's choice: TCN_SELCHANGING (which may refuse) and TCN_SELCHANGE.
    void SetCurFocus(int index);

    BOOL GetItemRect(int index, RECT* rect) const;
    int HitTest(TCHITTESTINFO* info) const;
    // Window rectangle to display area (larger FALSE) or back.
    void AdjustRect(BOOL larger, RECT* rect);
    // Returns the former list's handle; the control never owns the list.
    HIMAGELIST SetImageList(CImageList* images);
    HIMAGELIST GetImageList() const;
    void RemoveImage(int image);
    // Returns the former size as MAKELONG(cx, cy).
    DWORD SetItemSize(SIZE size);
    void SetPadding(SIZE padding);
    int SetMinTabWidth(int width);
    int GetRowCount() const;
    BOOL HighlightItem(int index, BOOL highlight = TRUE);

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
};
