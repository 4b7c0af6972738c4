#include "framework/bcg/CBCGPToolbarMenuButton.h"

#include "framework/afx/CFrameWnd.h"
#include "framework/bcg/CBCGPPopupMenu.h"

IMPLEMENT_DYNCREATE(CBCGPToolbarMenuButton, CBCGPToolbarButton)

CBCGPToolbarMenuButton::CBCGPToolbarMenuButton(UINT id, HMENU menu, int image, LPCWSTR text)
    : CBCGPToolbarButton(id, image, text), m_hMenu(menu)
{
    // A menu button is never a separator, whatever its command.
    m_nStyle &= ~TBBS_SEPARATOR;
    m_bText = TRUE;
}

void CBCGPToolbarMenuButton::CopyFrom(const CBCGPToolbarButton& source)
{
    CBCGPToolbarButton::CopyFrom(source);
    if (const auto* menuButton = dynamic_cast<const CBCGPToolbarMenuButton*>(&source))
        m_hMenu = menuButton->m_hMenu;
}

BOOL CBCGPToolbarMenuButton::OnClick(CWnd* bar)
{
    if (!m_hMenu || !::IsMenu(m_hMenu) || !bar)
        return FALSE;
    POINT below{m_rect.left, m_rect.bottom};
    bar->ClientToScreen(&below);
    CWnd* owner = bar->GetParentFrame();
    CBCGPPopupMenu::Track(m_hMenu, TPM_LEFTALIGN, below.x, below.y, owner ? owner : bar->GetOwner());
    return TRUE;
}
