#include "imagingui/operations/EllipseMask.h"

#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/gdi/WorldTransform.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/filters/blur/GaussianBlur.h"
#include "imaging/filters/blur/GaussianBlurParams.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imagingui/gdi/DibGdiForms.h"

#include <algorithm>
#include <cmath>

namespace {

// A white (or black) RGB24 section with the rotated ellipse painted in the
// opposite stock brush, or null.
HBITMAP DrawEllipse(SIZE size, POINT first, POINT second, double width, bool invert)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, 0, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!bitmap || !dc) {
        if (bitmap)
            DeleteObject(bitmap);
        if (dc)
            DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, size.cx, size.cy, invert ? BLACKNESS : WHITENESS);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(invert ? WHITE_BRUSH : BLACK_BRUSH));

    const double dx = second.x - first.x, dy = second.y - first.y;
    const int cx = (first.x + second.x) / 2, cy = (first.y + second.y) / 2;
    const int height = static_cast<int>(std::lround(std::hypot(dx, dy)));
    const int across = static_cast<int>(std::lround(width));
    const double theta = -std::atan2(dy, dx) - 1.570796325;
    const double c = std::cos(theta), s = std::sin(theta);
    // Rotates about the centre and puts the centre on the device row of
    // the buffer row cy.
    const XFORM transform{static_cast<float>(c),  static_cast<float>(s),
                          static_cast<float>(-s), static_cast<float>(c),
                          static_cast<float>(cx - cx * c + cy * s),
                          static_cast<float>(size.cy - cy - cy * c - cx * s)};
    SetGraphicsMode(dc, GM_ADVANCED);
    SetWorldTransform(dc, &transform);
    Ellipse(dc, cx - across / 2, cy - height / 2, cx + across / 2, cy + height / 2);
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    SetGraphicsMode(dc, GM_COMPATIBLE);

    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return bitmap;
}

} // namespace

CDIBPtr MakeEllipseMask(SIZE size, POINT first, POINT second, double width, bool invert, double featherPercent,
                        ImagingProgressCallback progress, void* context)
{
    if (size.cx <= 0 || size.cy <= 0)
        return {};
    if (first.x == 0)
        first.x = 1;
    if (std::abs(width - size.cy) < 0.01)
        width = size.cy - 3;
    HBITMAP bitmap = DrawEllipse(size, first, second, width, invert);
    if (!bitmap)
        return {};
    const CDIBPtr drawn = CreateDIBFromHBITMAP(bitmap);
    if (!drawn)
        return {};
    const CDIBPtr grey = ConvertDIBFormat(drawn, PixelFormatGrey8);
    if (!grey)
        return {};

    const double feather = featherPercent < 2 ? std::max(featherPercent, 1.0) : featherPercent;
    const double distance = std::hypot(static_cast<double>(second.x - first.x), static_cast<double>(second.y - first.y));
    CGaussianBlurParams params;
    params.Radius = static_cast<float>(feather * 0.01 * (distance / 2 + width / 2) * 0.5);
    params.StopBlurringAtBorders = 0;
    params.Progress = progress;
    params.ProgressContext = context;
    CGaussianBlur blur;
    CDIBPtr result;
    return blur.Run(result, grey, params);
}
