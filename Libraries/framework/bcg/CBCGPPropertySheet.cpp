#include "framework/bcg/CBCGPPropertySheet.h"

#include "framework/bcg/CBCGPPropertyPage.h"

IMPLEMENT_DYNAMIC(CBCGPPropertySheet, CPropertySheet)

void CBCGPPropertySheet::EnableVisualManagerStyle(BOOL enable)
{
    m_background.EnableVisualManagerStyle(this, enable);
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CBCGPPropertyPage*>(GetPage(i)))
            page->EnableVisualManagerStyle(enable);
}

BOOL CBCGPPropertySheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT local = 0;
    if (!result)
        result = &local;
    return CPropertySheet::OnWndMsg(message, wParam, lParam, result) ||
           m_background.HandleMessage(this, message, wParam, result);
}
