#pragma once
// The list that drops down under a combo box: a Qt popup that closes on a
// click outside it, follows the mouse, and reports the item chosen (Enter or
// a click) or that it was dismissed (Escape, a click elsewhere).
#include "framework/win/WinDefs.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

struct ComboDropDownRequest {
    std::vector<std::wstring> items;
    int current = -1;
    // The list shows at least this many rows (all when there are fewer) and
    // is at least dropHeight pixels tall, but never taller than its items.
    int visibleRows = 30;
    int dropHeight = 0;
    // The list is at least as wide as the combo box and this.
    int width = 0;
    // Owner-drawn items: their height and a picture of each, drawn by the
    // combo box's owner.
    int itemHeight = 0;
    // Owner-drawn items of different heights, one per item.
    std::vector<int> itemHeights;
    std::function<QImage(int index, QSize size, bool selected)> drawItem;
    // Called once per opening: the index chosen, or -1 when dismissed.
    std::function<void(int index)> onClosed;
};

// Opens the list under the combo box's window rectangle.
void ShowComboDropDown(HWND combo, ComboDropDownRequest request);
// Closes it without a choice (the closing callback runs).
void HideComboDropDown(HWND combo);
bool IsComboDroppedDown(HWND combo);
// The dropped list's rectangle on the screen; empty while it is closed.
RECT ComboDropDownRect(HWND combo);
