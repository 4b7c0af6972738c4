#pragma once
// Pixel sizes of the online mode window's panels and bars, computed in the
// start-up step that reads the screen.
#include "app/tables/ScreenDpiValues.h"

struct OnlineModeMetrics
{
    int fileListSubBarCy;          // bar below the file list panel's top bar
    int fileListBottomBarCy;       // bar at the panel's bottom (transfer progress)
    int fileListTopBarCy;          // the address bar: 6 + 25 + 2 × 3, each part scaled alone
    int addressComboSelectionCy;   // selection field of the address bar's combo boxes
    int addressBarMargin;          // between the bar's edge and its controls
    int addressComboDropCy;        // window height of those combo boxes (their drop-down lists)
    int overlayBadgeCx;            // badge (icon 22250) over an item's icon in the file-name column
    int overlayBadgeCy;
    int toolBarTextPadding;        // added to each text button's text width
    int toolBarTextGap;            // between two text buttons
    int statusBarControlCy;        // centres the status bar's right-hand control

    static OnlineModeMetrics Compute(const ScreenDpiValues& dpi);
};

constexpr int kOverlayBadgeIcon = 22250;
