#pragma once
// The kit's modeless progress dialog: a message, a second message, a bar
// with its percentage and a cancel button, painted by the visual manager.
// Moving the bar first lets the thread's queued messages run, so the
// dialog stays responsive inside long work; the cancel button (or closing
// the window) marks the dialog cancelled for the rest of its life.
#include "framework/afx/CString.h"
#include "framework/bcg/CBCGPDialog.h"

struct CBCGPProgressDlgParams {
    CString m_strCaption;
    CString m_strMessage;
    CString m_strMessage2;
    int m_nRangeMin = 0;
    int m_nRangeMax = 100;
    int m_nStep = 10;
    BOOL m_bShowCancel = TRUE;
    BOOL m_bShowProgress = TRUE;
    BOOL m_bShowPercentage = TRUE;
    // The parent is disabled while the dialog is up, re-enabled after.
    BOOL m_bDisableParentWnd = TRUE;
};

class CBCGPProgressDlg : public CBCGPDialog {
    DECLARE_DYNAMIC(CBCGPProgressDlg)
    DECLARE_MESSAGE_MAP()
public:
    // Control ids of the dialog.
    static constexpr int kMessageId = 17117;
    static constexpr int kProgressId = 17118;
    static constexpr int kPercentId = 17119;
    static constexpr int kMessage2Id = 17120;
    static constexpr int kSeparatorId = 17121;

    CBCGPProgressDlg();
    ~CBCGPProgressDlg() override;

    BOOL Create(const CBCGPProgressDlgParams& params, CWnd* parent = nullptr);
    BOOL DestroyWindow() override;

    // Lets queued messages run, then moves the bar and its percentage
    // (nothing moves when the pump ended: a quit or the window gone).
    void SetPos(int position);
    void StepIt();
    int GetPos() const { return m_nPos; }
    void SetMessage(LPCWSTR text);
    void SetMessage2(LPCWSTR text);
    // Lets queued messages run; TRUE once cancelled.
    BOOL CheckCancelButton();
    // Runs every queued message of the thread (dialog keys first). FALSE
    // when a quit message came (it is posted again for the outer loop) or
    // the dialog's window is gone.
    BOOL PumpMessages();
    BOOL IsCancelled() const { return m_bCancelled; }

    CBCGPProgressDlgParams m_Params;

protected:
    // Shows "N%" of the position within the range.
    virtual void UpdatePercentText(int position);
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    int m_nPos = 0;
    BOOL m_bCancelled = FALSE;
    HWND m_hDisabledParent = nullptr;
};
