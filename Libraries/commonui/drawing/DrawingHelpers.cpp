#include "commonui/drawing/DrawingHelpers.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"

#include <algorithm>
#include <cstring>

HBITMAP CopyBitmapRect(HBITMAP bitmap, int x, int y, int width, int height)
{
    if (!bitmap || width <= 0 || height <= 0)
        return nullptr;
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    HBITMAP copy = nullptr;
    if (source && target) {
        HGDIOBJ oldSource = SelectObject(source, bitmap);
        copy = CreateCompatibleBitmap(source, width, height);
        if (copy) {
            HGDIOBJ oldTarget = SelectObject(target, copy);
            BitBlt(target, 0, 0, width, height, source, x, y, SRCCOPY);
            SelectObject(target, oldTarget);
        }
        SelectObject(source, oldSource);
    }
    if (source)
        DeleteDC(source);
    if (target)
        DeleteDC(target);
    return copy;
}

bool PremultiplyAlpha(HBITMAP bitmap)
{
    DIBSECTION dib{};
    if (!bitmap || GetObjectW(bitmap, static_cast<int>(sizeof dib), &dib) != static_cast<int>(sizeof dib))
        return false;
    if (dib.dsBm.bmBitsPixel != 32 || !dib.dsBm.bmBits)
        return false;
    auto* rows = static_cast<BYTE*>(dib.dsBm.bmBits);
    const LONG height = dib.dsBm.bmHeight < 0 ? -dib.dsBm.bmHeight : dib.dsBm.bmHeight;
    for (LONG y = 0; y < height; ++y) {
        BYTE* pixel = rows + static_cast<size_t>(y) * static_cast<size_t>(dib.dsBm.bmWidthBytes);
        for (LONG x = 0; x < dib.dsBm.bmWidth; ++x, pixel += 4) {
            const unsigned alpha = pixel[3];
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<BYTE>(pixel[c] * alpha / 255);
        }
    }
    return true;
}

COLORREF LightenColor(COLORREF color, double amount)
{
    if (!(amount > 0 && amount <= 1))
        return color;
    auto lighten = [amount](BYTE c) {
        const double value = c + (255 - c) * amount + 0.5;
        return static_cast<BYTE>(std::min(255.0, value));
    };
    return RGB(lighten(GetRValue(color)), lighten(GetGValue(color)), lighten(GetBValue(color)));
}

WORD GetDibPaletteSize(const void* header)
{
    if (!header)
        return 0;
    auto coloursFor = [](WORD bits) -> WORD {
        switch (bits) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        default:
            return 0;
        }
    };
    DWORD size = 0;
    std::memcpy(&size, header, sizeof size);
    if (size == 12) { // core header: size, width, height (16-bit), planes, bit count
        WORD bits = 0;
        std::memcpy(&bits, static_cast<const BYTE*>(header) + 10, sizeof bits);
        return static_cast<WORD>(coloursFor(bits) * 3);
    }
    BITMAPINFOHEADER info{};
    std::memcpy(&info, header, sizeof info);
    const WORD used = static_cast<WORD>(info.biClrUsed & 0xFFFF);
    return static_cast<WORD>((used ? used : coloursFor(info.biBitCount)) * 4);
}

void NormalizeRect(RECT* out, const RECT* rect)
{
    if (!out || !rect)
        return;
    *out = RECT{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom), std::max(rect->left, rect->right),
                std::max(rect->top, rect->bottom)};
}

void NormalizeAndClipRect(RECT* out, RECT* rect, int left, int top, int right, int bottom)
{
    if (!out || !rect)
        return;
    NormalizeRect(rect, rect);
    rect->left = std::clamp<LONG>(rect->left, left, std::max(left, right));
    rect->right = std::clamp<LONG>(rect->right, left, std::max(left, right));
    rect->top = std::clamp<LONG>(rect->top, top, std::max(top, bottom));
    rect->bottom = std::clamp<LONG>(rect->bottom, top, std::max(top, bottom));
    *out = *rect;
}

int GetScreenBitsPerPixel()
{
    HDC screen = GetDC(nullptr);
    if (!screen)
        return 0;
    int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    if (bits == 15)
        bits = 16;
    return std::min(bits, 24);
}
