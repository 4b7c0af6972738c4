#include "framework/bcg/BCGPControlColors.h"

#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"

LRESULT BCGPEditColors(HDC dc, CWnd* control)
{
    CBCGPVisualManager* vm = CBCGPVisualManager::GetInstance();
    ::SetTextColor(dc, vm->EditTextColor(control));
    HBRUSH brush = vm->EditBackgroundBrush(control);
    LOGBRUSH description{};
    if (brush && ::GetObjectW(brush, sizeof description, &description))
        ::SetBkColor(dc, description.lbColor);
    return reinterpret_cast<LRESULT>(brush);
}
