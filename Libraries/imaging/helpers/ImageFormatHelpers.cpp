#include "imaging/helpers/ImageFormatHelpers.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imaging/pixels/PixelFormatDistance.h"

bool EnsureRGBFormat(CDIBPtr& image)
{
    if (!image)
        return false;
    static constexpr int kColourFormats[] = {PixelFormatRGB64, PixelFormatRGB24};
    const int format = image->GetPixelFormat();
    const int target = ChooseClosestPixelFormat(format, kColourFormats, 2);
    if (target >= 0 && target != format)
        image = ConvertDIBFormat(image, target);
    return static_cast<bool>(image);
}

CDIBPtr MakeCheckerTile(LONG size, DWORD color1, DWORD color2)
{
    auto factory = CDIBFactory::GetInstance();
    if (size < 1 || !factory)
        return {};
    CDIBPtr tile = factory->GetDIB(size, size, 24, 0, nullptr, nullptr, false, 0);
    if (!tile)
        return {};
    const LONG half = size / 2;
    for (LONG y = 0; y < size; ++y) {
        BYTE* row = tile->GetRow(y);
        for (LONG x = 0; x < size; ++x) {
            const bool first = y < half ? x < half : x >= half;
            const DWORD color = first ? color1 : color2;
            row[3 * x] = static_cast<BYTE>(color >> 16);
            row[3 * x + 1] = static_cast<BYTE>(color >> 8);
            row[3 * x + 2] = static_cast<BYTE>(color);
        }
    }
    return ConvertDIBFormat(tile, PixelFormatRGBA32);
}
