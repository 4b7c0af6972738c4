#pragma once
// The screen's dots per inch as the program reads them once, right after the
// application object exists, and the two ways it scales 96-DPI sizes with
// them. Tables that need screen sizes take one of these instead of asking the
// screen, so that they are computed in that explicit step (and so that tests
// can inject a screen).
struct ScreenDpi
{
    int x = 96;
    int y = 96;

    // value × DPI / 96, computed in floating point and truncated.
    int ScaleX(int value) const { return Scale(value, x); }
    int ScaleY(int value) const { return Scale(value, y); }

    // value × the DPI step factor (1, 1.25, 1.5 or 2), truncated.
    int StepX(int value) const { return Step(value, x); }
    int StepY(int value) const { return Step(value, y); }

    static int Scale(int value, int dpi) { return static_cast<int>(value * (dpi / 96.0)); }

    static int Step(int value, int dpi)
    {
        const double ratio = dpi / 96.0;
        const double factor = ratio < 1.25 ? 1.0 : ratio < 1.5 ? 1.25 : ratio < 2.0 ? 1.5 : 2.0;
        return static_cast<int>(value * factor);
    }
};
