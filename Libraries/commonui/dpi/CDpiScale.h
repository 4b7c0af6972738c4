#pragma once
// Scaling of 96-DPI pixel sizes to the screen. The program-wide scaler
// (Screen()) reads the screen's horizontal and vertical DPI on its first
// use; when no screen DC can be had it keeps 96 and does not try again.
// Start-up calls ReadScreenDpi() once right after the application object
// exists, so that sizes computed before it are the only ones at 96.
#include "framework/win/WinDefs.h"

class CDpiScale {
public:
    // A scaler that reads the screen on first use.
    CDpiScale() = default;
    // A scaler with fixed values (already read).
    CDpiScale(int dpiX, int dpiY) : m_read(true), m_dpiX(dpiX), m_dpiY(dpiY) {}

    static CDpiScale& Screen();
    // Reads the screen's DPI now, whether or not it was read before.
    void ReadScreenDpi();

    int DpiX();
    int DpiY();
    // n × DPI / 96 in single precision, truncated toward zero.
    int ScaleX(int n);
    int ScaleY(int n);
    // n × the DPI step factor (1, 1.25, 1.5 or 2), truncated.
    int ScaleXStepped(int n);
    int ScaleYStepped(int n);
    // Width and height, each by multiply-then-divide rounded to nearest.
    SIZE ScaleSize(int width, int height);
    // Left and right by ScaleX, top and bottom by ScaleY, in place.
    void ScaleRect(RECT* rect);
    // Device pixels back to 96-DPI pixels, rounded to nearest.
    int UnscaleX(int n);
    int UnscaleY(int n);
    // The candidate for the vertical DPI's step (96, 120, 144, 192); a
    // candidate of 0 or less falls back to the next lower step.
    int PickForDpi(int at96, int at120, int at144, int at192);

    // a / b brought down to 1, 1.25, 1.5 or 2.
    static double GetScaleStep(double a, double b);

private:
    void EnsureRead();

    bool m_read = false;
    int m_dpiX = 96;
    int m_dpiY = 96;
};
