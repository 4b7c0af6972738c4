#include "app/wizard/CStartupBaseCtrl.h"

#include "app/wizard/StartupLinks.h"

void CStartupBaseCtrl::OnBeforeNavigate(LPCWSTR address, BOOL* cancel)
{
    if (!IsStartupLink(address))
        return;
    *cancel = TRUE;
    OnStartupLink(address);
}
