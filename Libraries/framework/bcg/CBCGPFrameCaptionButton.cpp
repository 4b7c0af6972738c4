#include "framework/bcg/CBCGPFrameCaptionButton.h"

#include "framework/win/Messages.h"

UINT CBCGPFrameCaptionButton::GetSysCommand(BOOL zoomed) const
{
    switch (m_nHit) {
    case static_cast<UINT>(HTCLOSE):
        return SC_CLOSE;
    case static_cast<UINT>(HTMAXBUTTON):
        return zoomed ? SC_RESTORE : SC_MAXIMIZE;
    case static_cast<UINT>(HTMINBUTTON):
        return SC_MINIMIZE;
    default:
        return 0;
    }
}
