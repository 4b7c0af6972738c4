#include "app/wizard/CStartupMenuBarCtrl.h"

#include "app/wizard/StartupLinks.h"
#include "framework/user/Messaging.h"

void CStartupMenuBarCtrl::OnStartupLink(const std::wstring& address)
{
    if (const auto command = MenuLinkCommand(address))
        PostMessageW(m_notify, command->message, command->wParam, command->lParam);
}
