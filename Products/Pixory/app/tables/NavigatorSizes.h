#pragma once
// Two sizes of the image view's navigator window, 12 and 10 logical pixels
// scaled to the screen.
#include <optional>

struct NavigatorSizes
{
    int first = 12;
    int second = 10;

    // Scaled by the screen's horizontal pixels per inch, rounded like an
    // integer multiply-divide; without a screen the logical sizes stay.
    static NavigatorSizes Compute(std::optional<int> horizontalPixelsPerInch);
};
