#include "imaging/helpers/ImageFill.h"

#include "imaging/buffer/DIB.h"
#include "imaging/helpers/ParallelRows.h"

#include <cstring>

namespace {

WORD Scale16(BYTE channel) { return static_cast<WORD>(channel * 0.00392156862745098 * 65535); }

} // namespace

ULONGLONG PackRGB64(DWORD color, WORD alpha)
{
    return static_cast<ULONGLONG>(Scale16(static_cast<BYTE>(color))) |
           static_cast<ULONGLONG>(Scale16(static_cast<BYTE>(color >> 8))) << 16 |
           static_cast<ULONGLONG>(Scale16(static_cast<BYTE>(color >> 16))) << 32 | static_cast<ULONGLONG>(alpha) << 48;
}

bool FillImage(const CDIBPtr& image, DWORD color, WORD alpha)
{
    if (!image)
        return false;
    const LONG width = image->GetWidth(), height = image->GetHeight();
    const int bits = image->GetBitCount();
    if (bits == 64) {
        const ULONGLONG pixel = PackRGB64(color, alpha);
        BYTE bytes[8];
        std::memcpy(bytes, &pixel, 8);
        ParallelRows(height, [&](LONG first, LONG end) {
            for (LONG y = first; y < end; ++y) {
                BYTE* row = image->GetRow(y);
                if (!row)
                    return;
                for (LONG x = 0; x < width; ++x)
                    std::memcpy(row + 8 * static_cast<SIZE_T>(x), bytes, 8);
            }
        });
        return true;
    }
    BYTE* first = image->GetPixels();
    if (!first)
        return false;
    const BYTE red = static_cast<BYTE>(color), green = static_cast<BYTE>(color >> 8),
               blue = static_cast<BYTE>(color >> 16);
    switch (bits) {
    case 8:
        std::memset(first, red, static_cast<SIZE_T>(width));
        break;
    case 16: {
        const WORD grey = static_cast<WORD>(red * 257);
        for (LONG x = 0; x < width; ++x)
            std::memcpy(first + 2 * static_cast<SIZE_T>(x), &grey, 2);
        break;
    }
    case 24:
        for (LONG x = 0; x < width; ++x) {
            BYTE* p = first + 3 * static_cast<SIZE_T>(x);
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
        break;
    case 32: {
        const BYTE quad[4] = {blue, green, red, static_cast<BYTE>(alpha >> 8)};
        for (LONG x = 0; x < width; ++x)
            std::memcpy(first + 4 * static_cast<SIZE_T>(x), quad, 4);
        break;
    }
    default:
        return false;
    }
    const SIZE_T stride = image->GetStride();
    for (LONG y = 1; y < height; ++y)
        std::memcpy(image->GetRow(y), first, stride);
    return true;
}
