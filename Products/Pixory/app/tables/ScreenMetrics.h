#pragma once
// The program's screen-dependent sizes, computed in one explicit start-up
// step once the application object exists and the screen's DPI can be read,
// and constant for the rest of the run: a later change of the screen's DPI
// does not change them. Until the step has run every size is its 96-DPI
// base.
#include "app/tables/LayoutMetrics.h"
#include "app/tables/MenuToolBarImages.h"
#include "app/tables/OnlineModeMetrics.h"
#include "app/tables/PaneControlSizes.h"
#include "app/tables/ScreenDpiValues.h"

struct ScreenMetrics
{
    ScreenDpiValues dpi;
    PaneControlSizes paneSizes;
    LayoutMetrics layout;
    OnlineModeMetrics online;
    std::array<MenuToolBarImageRow, kMenuToolBarCount> menuToolBarImages;

    static ScreenMetrics Compute(const ScreenDpiValues& dpi);
};

// The start-up step: computes every size for `dpi`. Only the first call
// counts; it answers whether this call was that one.
bool ComputeScreenMetrics(const ScreenDpiValues& dpi);

// The sizes for the program; safe from any thread.
const ScreenMetrics& ProgramScreenMetrics();
