#pragma once
// The report of an import or export of processing-parameter files: the
// caller sets the report text and the caption, then runs it modally.
#include "framework/afx/CDialog.h"

class CRPPImportExportSummaryDlg : public CDialog {
public:
    static constexpr UINT kTemplateId = 11024;
    static constexpr UINT kReportId = 10906;

    explicit CRPPImportExportSummaryDlg(CWnd* parent = nullptr) : CDialog(kTemplateId, parent) {}

    CString m_strReport;
    CString m_strCaption;

protected:
    BOOL OnInitDialog() override;
};
