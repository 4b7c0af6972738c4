#pragma once
// Dialogs from templates of the resource modules. DoModal runs the dialog
// until EndDialog; Create makes it modeless. The dialog's window is bound
// to this object before its first message, so the message map sees
// everything from WM_INITDIALOG on. OnInitDialog loads the controls
// (UpdateData(FALSE)); OnOK saves and validates them (UpdateData(TRUE))
// and ends the dialog only when that succeeds.
#include "framework/afx/CWnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
    DECLARE_MESSAGE_MAP()
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog could
    // not be made.
    virtual INT_PTR DoModal();
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // From an in-memory template of known size.
    INT_PTR DoModalIndirect(const void* dialogTemplate, size_t size, CWnd* parent = nullptr);
    BOOL CreateIndirect(const void* dialogTemplate, size_t size, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;

    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;

protected:
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    HWND ParentHandle(CWnd* parent) const;
};

// The dialog procedure of framework dialogs: the message map does the
// work, so it leaves every message to the default handling.
INT_PTR AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
