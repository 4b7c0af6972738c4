#pragma once
// The kit's global colour table: the colours (with brushes and pens of some
// of them) that bars, menus and controls read when the visual manager does
// not paint a part itself. The visual manager fills it (ApplyGlobalColors);
// by default from the system colours.
#include "framework/win/WinDefs.h"

struct BCGPGlobalData {
    COLORREF clrBarFace = 0;
    COLORREF clrBarShadow = 0;
    COLORREF clrBarDkShadow = 0;
    COLORREF clrBarLight = 0;
    COLORREF clrBarHilite = 0;
    COLORREF clrBarText = 0;
    COLORREF clrBtnFace = 0;
    COLORREF clrBtnShadow = 0;
    COLORREF clrBtnDkShadow = 0;
    COLORREF clrBtnLight = 0;
    COLORREF clrBtnHilite = 0;
    COLORREF clrBtnText = 0;
    COLORREF clrWindowFrame = 0;
    COLORREF clrHilite = 0;
    COLORREF clrTextHilite = 0;
    COLORREF clrBarWindow = 0;
    COLORREF clrWindow = 0;
    COLORREF clrWindowText = 0;
    COLORREF clrPrompt = 0;
    COLORREF clrGrayedText = 0;
    COLORREF clrCaptionText = 0;
    COLORREF clrMenuText = 0;
    COLORREF clrActiveCaption = 0;
    COLORREF clrInactiveCaption = 0;
    COLORREF clrActiveCaptionGradient = 0;
    COLORREF clrInactiveCaptionGradient = 0;
    COLORREF clrActiveBorder = 0;
    COLORREF clrInactiveBorder = 0;
    COLORREF clrInactiveCaptionText = 0;
    COLORREF clrHotText = 0;
    COLORREF clrHotLinkText = 0;

    HBRUSH brBtnFace = nullptr;
    HBRUSH brBarFace = nullptr;
    HBRUSH brActiveCaption = nullptr;
    HBRUSH brInactiveCaption = nullptr;
    HBRUSH brHilite = nullptr;
    HBRUSH brBtnDkShadow = nullptr;
    HBRUSH brWindow = nullptr;
    HPEN penHilite = nullptr;
    HPEN penBarFace = nullptr;
    HPEN penBarShadow = nullptr;

    // The table from the system colours.
    void UpdateSysColors();
    // Re-creates the brushes and pens from the colours (the old ones are
    // deleted first).
    void UpdateBrushes();
    // Nonzero when the system colours form a high-contrast scheme.
    bool IsHighContrastMode() const;
};

// The one table of the process (user-interface thread only).
BCGPGlobalData& GetGlobalData();
