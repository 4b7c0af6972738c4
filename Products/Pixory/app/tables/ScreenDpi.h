#pragma once
#include <cstdint>
// The screen's dots per inch as the program reads them once, right after the
// application object exists, and the two ways it scales 96-DPI sizes with
// them. Tables that need screen sizes take one of these instead of asking the
// screen, so that they are computed in that explicit step (and so that tests
// can inject a screen).
struct ScreenDpi
{
    int x = 96;
    int y = 96;

    // value × DPI / 96 in single precision, multiplied before dividing and
    // truncated, so that a product that is a whole number stays whole (at
    // 98 DPI 240 gives 245, not the 244 of multiplying by a rounded ratio).
    int ScaleX(int value) const { return Scale(value, x); }
    int ScaleY(int value) const { return Scale(value, y); }

    // value × the DPI step factor (1, 1.25, 1.5 or 2), truncated.
    int StepX(int value) const { return Step(value, x); }
    int StepY(int value) const { return Step(value, y); }

    static int Scale(int value, int dpi)
    {
        return static_cast<int>(static_cast<float>(value) * static_cast<float>(dpi) / 96.0f);
    }

    // Each side × its DPI / 96, rounded to the nearest integer like an integer
    // multiply-divide (halves away from zero).
    int ScaleSizeX(int cx) const { return MultiplyDivide(cx, x, 96); }
    int ScaleSizeY(int cy) const { return MultiplyDivide(cy, y, 96); }

    // One of four resources drawn for 96, 120, 144 and 192 DPI, by the
    // vertical DPI brought down to its step; a candidate of 0 or less is
    // skipped for the next smaller one (the 96 one is always taken).
    int PickForDpi(int at96, int at120, int at144, int at192) const
    {
        if (y >= 192 && at192 > 0)
            return at192;
        if (y >= 144 && at144 > 0)
            return at144;
        if (y >= 120 && at120 > 0)
            return at120;
        return at96;
    }

    static int MultiplyDivide(int value, int numerator, int denominator)
    {
        if (denominator == 0)
            return -1;
        const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
        const std::int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
        const std::int64_t sign = (product < 0) != (denominator < 0) ? -1 : 1;
        const std::int64_t magnitude = (product < 0 ? -product : product) + half;
        return static_cast<int>(sign * (magnitude / (denominator < 0 ? -denominator : denominator)));
    }

    static int Step(int value, int dpi)
    {
        const double ratio = dpi / 96.0;
        const double factor = ratio < 1.25 ? 1.0 : ratio < 1.5 ? 1.25 : ratio < 2.0 ? 1.5 : 2.0;
        return static_cast<int>(value * factor);
    }
};
