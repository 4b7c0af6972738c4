#pragma once
// A drawing target of the kit's golden-picture tests.
#include "framework/afx/CDC.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"

#include <QImage>

// A top-down 32-bit DIB section in a memory DC, read back as a picture.
struct Surface {
    int width;
    int height;
    void* bits = nullptr;
    HBITMAP bitmap = nullptr;
    CDC dc;
    HGDIOBJ old = nullptr;
    Surface(int w, int h, COLORREF background = RGB(255, 0, 255)) : width(w), height(h)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc.CreateCompatibleDC(nullptr);
        old = dc.SelectObject(bitmap);
        dc.FillSolidRect(0, 0, w, h, background);
    }
    ~Surface()
    {
        dc.SelectObject(old);
        dc.DeleteDC();
        DeleteObject(bitmap);
    }
    COLORREF At(int x, int y) const
    {
        const DWORD p = static_cast<const DWORD*>(bits)[y * width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    QImage Picture() const
    {
        return QImage(static_cast<const uchar*>(bits), width, height, width * 4, QImage::Format_RGB32).copy();
    }
};
