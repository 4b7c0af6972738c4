#pragma once
// The tool bars whose images feed the menus' command images, with the image
// lists each is loaded with. The large lists are chosen by the screen's DPI
// step from four candidates; the same choice fills both large lists.
//
// Loading them (a temporary tool bar per row, in order, its images
// registered with the window framework's command images) is start-up's step
// once the framework's tool bars exist.
#include "app/tables/ScreenDpiValues.h"

#include <array>

struct MenuToolBarImageRow
{
    int toolBar;
    int hot;
    int cold;
    int largeHot;
    int largeCold;
};

constexpr int kMenuToolBarCount = 17;

std::array<MenuToolBarImageRow, kMenuToolBarCount> MenuToolBarImages(const ScreenDpiValues& dpi);
