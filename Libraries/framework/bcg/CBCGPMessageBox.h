#pragma once
// The kit's message box: a kit dialog (painted by the visual manager) built
// from a parameter record: the text under an optional heading, the icon of
// the style (the application's icon when the style names none), the
// style's buttons and an optional check box. It answers the identifier of
// the button that closed it; a shown check box leaves in its result cell
// that identifier when checked, else 0.
#include "framework/bcg/CBCGPDialog.h"
#include "framework/user/MessageBox.h"

struct BCGP_MSGBOXPARAMS : MSGBOXPARAMSW {
    BCGP_MSGBOXPARAMS();
    BOOL bUseNativeControls = FALSE;
    BOOL bUseNativeCaption = FALSE;
    BOOL bDrawButtonsBanner = TRUE;
    BOOL bCenterBox = TRUE;
    BOOL bShowCheckBox = FALSE;
    BOOL bIsChecked = FALSE;
    LPCWSTR lpszCheckBoxText = nullptr;
    int* pnCheckBoxResult = nullptr;
    LPCWSTR lpszHeading = nullptr;
    BYTE reserved[72] = {};
};
static_assert(sizeof(BCGP_MSGBOXPARAMS) == 200);

class CBCGPMessageBox : public CBCGPDialog {
    DECLARE_DYNAMIC(CBCGPMessageBox)
    DECLARE_MESSAGE_MAP()
public:
    // The record is read by DoModal; it must live until then.
    explicit CBCGPMessageBox(const BCGP_MSGBOXPARAMS* params);

    // -1 for a missing record or one whose size is not the record's.
    INT_PTR DoModal() override;

    // Dialog units around the message area and the button row.
    RECT m_rectMessageMargins{7, 7, 7, 7};
    RECT m_rectButtonMargins{7, 7, 7, 7};

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const BCGP_MSGBOXPARAMS* m_params;
    HICON m_icon = nullptr;
    bool m_hasCancel = false;
    bool m_okOnly = false;
    bool m_checkShown = false;
};

// A message box of the kit from its parameters.
int BCGPMessageBox(const BCGP_MSGBOXPARAMS* params);
