#pragma once
// Asks for the name of a new workspace profile, or a profile's new name.
// A name is accepted when it is not empty, is no name already listed and
// no reserved name (the default profile's and the working layout's keys,
// compared without case, always), and is valid as a file name, since it
// becomes a registry key's name.
#include "framework/bcg/CBCGPDialog.h"

#include <vector>

class CAddProfileDlg : public CBCGPDialog {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kTemplateId = 10820;
    static constexpr UINT kNameEditId = 10923;

    CAddProfileDlg(const CString& name, std::vector<CString> namesToRefuse, CWnd* parent = nullptr);

    // The name to rename on the way in; the accepted name after IDOK.
    CString m_strName;

    // The message number that refuses the name, 0 when it is accepted.
    UINT RefusalFor(const CString& name) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<CString> m_namesToRefuse;
};
