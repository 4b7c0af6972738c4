#include "commonui/dpi/CDpiScale.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/gdi/Drawing.h"
#include "platform/MulDiv.h"

#include "common/buffers/SaturateToInt.h"

CDpiScale& CDpiScale::Screen()
{
    static CDpiScale scaler;
    return scaler;
}

void CDpiScale::ReadScreenDpi()
{
    m_read = true;
    HDC screen = GetDC(nullptr);
    if (!screen)
        return;
    const int x = GetDeviceCaps(screen, LOGPIXELSX);
    const int y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (x > 0 && y > 0) {
        m_dpiX = x;
        m_dpiY = y;
    }
}

void CDpiScale::EnsureRead()
{
    if (!m_read)
        ReadScreenDpi();
}

int CDpiScale::DpiX()
{
    EnsureRead();
    return m_dpiX;
}

int CDpiScale::DpiY()
{
    EnsureRead();
    return m_dpiY;
}

// Sizes scaled up from stored values can pass the int range at a high DPI;
// they stop at its ends.
int CDpiScale::ScaleX(int n) { return SaturateToInt<double>(static_cast<float>(n) * static_cast<float>(DpiX()) / 96.0f); }
int CDpiScale::ScaleY(int n) { return SaturateToInt<double>(static_cast<float>(n) * static_cast<float>(DpiY()) / 96.0f); }

double CDpiScale::GetScaleStep(double a, double b)
{
    const double ratio = b != 0 ? a / b : 1.0;
    if (ratio >= 2.0)
        return 2.0;
    if (ratio >= 1.5)
        return 1.5;
    if (ratio >= 1.25)
        return 1.25;
    return 1.0;
}

int CDpiScale::ScaleXStepped(int n) { return SaturateToInt<double>(n * GetScaleStep(DpiX(), 96)); }
int CDpiScale::ScaleYStepped(int n) { return SaturateToInt<double>(n * GetScaleStep(DpiY(), 96)); }

SIZE CDpiScale::ScaleSize(int width, int height)
{
    return SIZE{MulDiv(width, DpiX(), 96), MulDiv(height, DpiY(), 96)};
}

void CDpiScale::ScaleRect(RECT* rect)
{
    if (!rect)
        return;
    rect->left = ScaleX(rect->left);
    rect->right = ScaleX(rect->right);
    rect->top = ScaleY(rect->top);
    rect->bottom = ScaleY(rect->bottom);
}

int CDpiScale::UnscaleX(int n) { return MulDiv(n, 96, DpiX()); }
int CDpiScale::UnscaleY(int n) { return MulDiv(n, 96, DpiY()); }

int CDpiScale::PickForDpi(int at96, int at120, int at144, int at192)
{
    const int dpi = DpiY();
    if (dpi >= 192 && at192 > 0)
        return at192;
    if (dpi >= 144 && at144 > 0)
        return at144;
    if (dpi >= 120 && at120 > 0)
        return at120;
    return at96;
}
