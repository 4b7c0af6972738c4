#include "app/profiles/CRPPImportExportSummaryDlg.h"

BOOL CRPPImportExportSummaryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    SetDlgItemText(kReportId, m_strReport);
    return TRUE;
}
