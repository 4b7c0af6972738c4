#pragma once
#include "commonui/dpi/CDpiScale.h"
#include "platform/MulDiv.h"
// The screen's dots per inch as the program reads them once, right after the
// application object exists, and the two ways it scales 96-DPI sizes with
// them. Tables that need screen sizes take one of these instead of asking the
// screen, so that they are computed in that explicit step (and so that tests
// can inject a screen). Named apart from the framework's ScreenDpi(), the
// toolkit's logical DPI, so that one file can use both.
struct ScreenDpiValues
{
    int x = 96;
    int y = 96;

    // value × DPI / 96 in single precision, multiplied before dividing and
    // truncated, so that a product that is a whole number stays whole (at
    // 98 DPI 240 gives 245, not the 244 of multiplying by a rounded ratio).
    int ScaleX(int value) const { return Scaler().ScaleX(value); }
    int ScaleY(int value) const { return Scaler().ScaleY(value); }

    // value × the DPI step factor (1, 1.25, 1.5 or 2), truncated.
    int StepX(int value) const { return Scaler().ScaleXStepped(value); }
    int StepY(int value) const { return Scaler().ScaleYStepped(value); }

    // Each side × its DPI / 96, rounded to the nearest integer like an integer
    // multiply-divide (halves away from zero).
    int ScaleSizeX(int cx) const { return MulDiv(cx, x, 96); }
    int ScaleSizeY(int cy) const { return MulDiv(cy, y, 96); }

    // One of four resources drawn for 96, 120, 144 and 192 DPI, by the
    // vertical DPI brought down to its step; a candidate of 0 or less is
    // skipped for the next smaller one (the 96 one is always taken).
    int PickForDpi(int at96, int at120, int at144, int at192) const
    {
        return Scaler().PickForDpi(at96, at120, at144, at192);
    }

    static int MultiplyDivide(int value, int numerator, int denominator) { return MulDiv(value, numerator, denominator); }

private:
    // The program's one scaler, fixed to these values.
    CDpiScale Scaler() const { return CDpiScale(x, y); }
};
