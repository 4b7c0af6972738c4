#include "framework/bcg/BCGPGlobalData.h"

#include "framework/gdi/GdiObjects.h"
#include "framework/user/SystemColors.h"

void BCGPGlobalData::UpdateSysColors()
{
    clrBarFace = clrBtnFace = GetSysColor(COLOR_BTNFACE);
    clrBarShadow = clrBtnShadow = GetSysColor(COLOR_BTNSHADOW);
    clrBarDkShadow = clrBtnDkShadow = GetSysColor(COLOR_3DDKSHADOW);
    clrBarLight = clrBtnLight = GetSysColor(COLOR_3DLIGHT);
    clrBarHilite = clrBtnHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBarText = clrBtnText = GetSysColor(COLOR_BTNTEXT);
    clrWindowFrame = GetSysColor(COLOR_WINDOWFRAME);
    clrHilite = GetSysColor(COLOR_HIGHLIGHT);
    clrTextHilite = GetSysColor(COLOR_HIGHLIGHTTEXT);
    clrBarWindow = clrWindow = GetSysColor(COLOR_WINDOW);
    clrWindowText = GetSysColor(COLOR_WINDOWTEXT);
    clrPrompt = clrGrayedText = GetSysColor(COLOR_GRAYTEXT);
    clrCaptionText = GetSysColor(COLOR_CAPTIONTEXT);
    clrMenuText = GetSysColor(COLOR_MENUTEXT);
    clrActiveCaption = GetSysColor(COLOR_ACTIVECAPTION);
    clrInactiveCaption = GetSysColor(COLOR_INACTIVECAPTION);
    clrActiveCaptionGradient = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    clrInactiveCaptionGradient = GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    clrActiveBorder = GetSysColor(COLOR_ACTIVEBORDER);
    clrInactiveBorder = GetSysColor(COLOR_INACTIVEBORDER);
    clrInactiveCaptionText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    clrHotText = clrHotLinkText = GetSysColor(COLOR_HOTLIGHT);
    UpdateBrushes();
}

void BCGPGlobalData::UpdateBrushes()
{
    const auto remake = [](HBRUSH& brush, COLORREF colour) {
        if (brush)
            DeleteObject(brush);
        brush = CreateSolidBrush(colour);
    };
    const auto remakePen = [](HPEN& pen, COLORREF colour) {
        if (pen)
            DeleteObject(pen);
        pen = CreatePen(PS_SOLID, 1, colour);
    };
    remake(brBtnFace, clrBtnFace);
    remake(brBarFace, clrBarFace);
    remake(brActiveCaption, clrActiveCaption);
    remake(brInactiveCaption, clrInactiveCaption);
    remake(brHilite, clrHilite);
    remake(brBtnDkShadow, clrBtnDkShadow);
    remake(brWindow, clrWindow);
    remakePen(penHilite, clrHilite);
    remakePen(penBarFace, clrBarFace);
    remakePen(penBarShadow, clrBarShadow);
}

bool BCGPGlobalData::IsHighContrastMode() const
{
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return (GetSysColor(COLOR_3DLIGHT) == white && face == black) ||
           (GetSysColor(COLOR_3DDKSHADOW) == black && face == white);
}

BCGPGlobalData& GetGlobalData()
{
    static BCGPGlobalData data;
    return data;
}
