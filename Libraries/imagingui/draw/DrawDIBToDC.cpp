#include "imagingui/draw/DrawDIBToDC.h"

#include "framework/gdi/DibTransfer.h"
#include "framework/gdi/Drawing.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/alpha/AlphaOperations.h"
#include "imaging/pixels/DirectConverters.h"

namespace {

const BITMAPINFO* InfoOf(const CDIBPtr& dib) { return reinterpret_cast<const BITMAPINFO*>(dib->GetHeader()); }

// GDI needs the pixels in one block.
CDIBPtr Drawable(const CDIBPtr& dib)
{
    return dib->IsTiled() ? MakeContiguousDIB(dib) : dib;
}

bool DrawAtOwnSize(const CDIBPtr& dib, HDC dc, const RECT& destination)
{
    const CDIBPtr drawable = Drawable(dib);
    if (!drawable || !drawable->GetPixels())
        return false;
    return SetDIBitsToDevice(dc, destination.left, destination.top, static_cast<DWORD>(drawable->GetWidth()),
                             static_cast<DWORD>(drawable->GetHeight()), 0, 0, 0,
                             static_cast<UINT>(drawable->GetHeight()), drawable->GetPixels(), InfoOf(drawable),
                             DIB_RGB_COLORS) != 0;
}

}  // namespace

bool DrawDIBToDC(const CDIBPtr& dib, HDC dc, const RECT& destination, int stretchMode, const COLORREF* background)
{
    if (!dib || !dib->GetHeader())
        return false;
    const LONG width = destination.right - destination.left;
    const LONG height = destination.bottom - destination.top;
    const int format = dib->GetPixelFormat();
    if (width == dib->GetWidth() && height == dib->GetHeight()) {
        if (format != PixelFormatRGBA32)
            return DrawAtOwnSize(dib, dc, destination);
        const CDIBPtr flat = FlattenOnColor(dib, background ? *background : 0);
        return flat && DrawAtOwnSize(flat, dc, destination);
    }
    if (stretchMode != 0)
        SetStretchBltMode(dc, stretchMode);
    CDIBPtr source = dib;
    if (format == PixelFormatRGB64)
        source = ConvertRGB64ToRGB24(dib);
    else if (format == PixelFormatGrey16)
        source = ConvertGrey16ToRGB24(dib);
    else if (format == PixelFormatRGBA32)
        source = FlattenOnColor(dib, 0);
    if (!source)
        return false;
    source = Drawable(source);
    if (!source || !source->GetPixels())
        return false;
    return StretchDIBits(dc, destination.left, destination.top, width, height, 0, 0, source->GetWidth(),
                         source->GetHeight(), source->GetPixels(), InfoOf(source), DIB_RGB_COLORS, SRCCOPY) != 0;
}

bool DrawDIBScaledToDC(const CDIBPtr& dib, HDC dc, const RECT& destination)
{
    if (!dib || !dib->GetHeader() || (!dib->GetPixels() && !dib->IsTiled()))
        return false;
    if (destination.right - destination.left != dib->GetWidth() ||
        destination.bottom - destination.top != dib->GetHeight())
        return false;
    return DrawAtOwnSize(dib, dc, destination);
}
