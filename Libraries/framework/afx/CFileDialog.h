#pragma once
// The open and save dialogs as a framework object. The object is the
// dialog's own part, the child window below the file list: a subclass that
// names a child template (SetTemplate, or m_ofn.lpTemplateName with
// OFN_ENABLETEMPLATE) gets its controls there, fills them in OnInitDialog
// and follows the selection in OnFileNameChange; GetParent() is the common
// dialog with its read-only box (chx1) and the CDM_ messages. Filters are
// given in the "Description|*.ext;*.ext2|...|" form.
#include "framework/afx/CDialog.h"
#include "framework/afx/Position.h"
#include "framework/win/FileDialogRecords.h"

#include <vector>

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);

    // Callers may change it before DoModal (initial folder, flags, size).
    OPENFILENAMEW m_ofn{};
    OPENFILENAMEW& GetOFN() { return m_ofn; }

    // IDOK when files were chosen, else IDCANCEL.
    INT_PTR DoModal() override;
    void SetTemplate(UINT childTemplateId);

    // While the dialog runs: the selection; afterwards: the choice.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) ? TRUE : FALSE; }
    // Walks the chosen files of a multiple selection (or the one file).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& position) const;

    void SetControlText(int id, LPCWSTR text);
    void HideControl(int id);
    void SetDefExt(LPCWSTR extension);

    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();
    // Nonzero refuses the chosen file: the dialog stays open.
    virtual BOOL OnFileNameOK();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL m_bOpenFileDialog;

private:
    static UINT_PTR HookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    CString AskParent(UINT message) const;
    std::vector<wchar_t> m_file;
    std::vector<wchar_t> m_title;
    std::vector<wchar_t> m_filter;
    std::wstring m_defaultExtension;
};
