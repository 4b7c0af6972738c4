#pragma once
// The screen resolution the option groups convert pixel sizes with: sizes
// are device pixels in memory and 96-DPI pixels in the registry.
//
// Start-up sets the screen's DPI once the screen is known (until then, and
// without a screen, 96 holds); tests set it directly.
class OptionsDpi {
public:
    static void Set(int dpiX, int dpiY);
    static int X();
    static int Y();

    // n times the DPI over 96 in single precision, truncated toward zero.
    static int ScaleX(int n);
    static int ScaleY(int n);
    // n times 96 over the DPI, rounded to the nearest integer.
    static int UnscaleX(int n);
    static int UnscaleY(int n);
};
