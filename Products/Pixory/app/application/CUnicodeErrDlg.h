#pragma once
// Tells the user that a file name holds characters another program cannot
// take. With a file name it names the file; without one it only gives the
// general notice. It shows the system warning icon, plays the warning sound
// and offers the help topic on the subject.
#include "framework/afx/CDialog.h"

#include <string>

class CUnicodeErrDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    explicit CUnicodeErrDlg(CWnd* parent = nullptr);

    // The file that cannot be handed on; empty for the general notice.
    std::wstring fileName;

    BOOL OnInitDialog() override;

protected:
    void OnHelpButton();
};
