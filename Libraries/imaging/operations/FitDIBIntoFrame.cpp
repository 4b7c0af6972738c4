#include "imaging/operations/FitDIBIntoFrame.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/helpers/ImageFill.h"
#include "imaging/operations/ResizeDIB.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imaging/pixels/Samples16.h"

#include <algorithm>
#include <cstring>

namespace {

BYTE Red(DWORD colour) { return static_cast<BYTE>(colour & 0xFF); }
BYTE Green(DWORD colour) { return static_cast<BYTE>((colour >> 8) & 0xFF); }
BYTE Blue(DWORD colour) { return static_cast<BYTE>((colour >> 16) & 0xFF); }

// The frame's format for a resampled picture of `format`, or 0.
int FrameFormat(int format, bool greyBackground)
{
    switch (format) {
    case PixelFormatGrey8: return greyBackground ? PixelFormatGrey8 : PixelFormatRGB24;
    case PixelFormatGrey16: return greyBackground ? PixelFormatGrey16 : PixelFormatRGB64;
    case PixelFormatRGB24: return PixelFormatRGB24;
    case PixelFormatRGB64: return PixelFormatRGB64;
    default: return 0;
    }
}

CDIBPtr NewFrame(int format, LONG width, LONG height)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    switch (format) {
    case PixelFormatGrey8: return factory->CreateGrey8(width, height, nullptr);
    case PixelFormatGrey16: return factory->GetDIB(width, height, 16, 0, nullptr, nullptr, true, 0);
    case PixelFormatRGB24: return factory->GetDIB(width, height, 24, 0, nullptr, nullptr, false, 0);
    default: return factory->GetDIB(width, height, 64, 0, nullptr, nullptr, false, 0);
    }
}

// Grey16 frames take the red byte x 256 (FillImage would scale it to the
// full 16-bit range); the other formats are as FillImage fills them, RGB64
// with alpha 0.
bool FillBackground(const CDIBPtr& frame, DWORD colour)
{
    if (!FillImage(frame, colour, 0))
        return false;
    if (frame->GetBitCount() == 16)
        for (LONG y = 0; y < frame->GetHeight(); ++y) {
            BYTE* row = frame->GetRow(y);
            for (LONG x = 0; x < frame->GetWidth(); ++x)
                Store16(row + 2 * x, static_cast<WORD>(Red(colour) * 256));
        }
    return true;
}

} // namespace

CDIBPtr FitDIBIntoFrame(const CDIBPtr& source, LONG frameWidth, LONG frameHeight, const RECT& placement,
                        DWORD background, int method, ImagingProgressCallback progress, void* context)
{
    if (!source || frameWidth <= 0 || frameHeight <= 0)
        return {};
    const long long width = static_cast<long long>(placement.right) - placement.left + 1;
    const long long height = static_cast<long long>(placement.bottom) - placement.top + 1;
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return {};
    CDIBPtr picture =
        ResampleDIB(source, static_cast<LONG>(width), static_cast<LONG>(height), method, progress, context);
    if (!picture)
        return {};
    const bool grey = Red(background) == Green(background) && Green(background) == Blue(background);
    const int format = FrameFormat(picture->GetPixelFormat(), grey);
    if (!format)
        return {};
    CDIBPtr frame = NewFrame(format, frameWidth, frameHeight);
    if (!frame)
        return {};
    if (!FillBackground(frame, background))
        return {};
    if (picture->GetPixelFormat() != format) {
        picture = ConvertDIBFormat(picture, format);
        if (!picture)
            return {};
    }
    // Rows counted from the top; memory rows run bottom up.
    const int bytesPerPixel = frame->GetBitCount() / 8;
    const long long left = std::max<long long>(placement.left, 0);
    const long long right = std::min<long long>(placement.left + width, frameWidth);
    if (left >= right)
        return frame;
    for (long long i = 0; i < height; ++i) {
        const long long top = placement.top + i;
        if (top < 0 || top >= frameHeight)
            continue;
        BYTE* to = frame->GetRow(static_cast<LONG>(frameHeight - 1 - top));
        const BYTE* from = picture->GetRow(static_cast<LONG>(height - 1 - i));
        std::memcpy(to + left * bytesPerPixel, from + (left - placement.left) * bytesPerPixel,
                    static_cast<size_t>((right - left) * bytesPerPixel));
    }
    return frame;
}
