#include "framework/bcg/CBCGPPropertyPage.h"


IMPLEMENT_DYNAMIC(CBCGPPropertyPage, CPropertyPage)

BOOL CBCGPPropertyPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT local = 0;
    if (!result)
        result = &local;
    return CPropertyPage::OnWndMsg(message, wParam, lParam, result) ||
           m_background.HandleMessage(this, message, wParam, result);
}
