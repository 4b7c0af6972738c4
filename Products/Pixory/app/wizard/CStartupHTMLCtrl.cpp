#include "app/wizard/CStartupHTMLCtrl.h"

#include "app/wizard/StartupLinks.h"
#include "framework/user/Messaging.h"

void CStartupHTMLCtrl::OnStartupLink(const std::wstring& address)
{
    for (const StartupCommand& command : PageLinkCommands(address))
        PostMessageW(m_notify, command.message, command.wParam, command.lParam);
}
