#include "imaging/quantise/DisplayColorReduction.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/filters/gamma/GammaTable.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imaging/pixels/RowExpansion.h"
#include "imaging/quantise/MedianCutQuantizer.h"
#include "imaging/quantise/UniformColorQuantizer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace {

std::atomic<ScreenBitsPerPixelReader> screenReader{nullptr};

int ScreenBitsPerPixel()
{
    const ScreenBitsPerPixelReader reader = screenReader.load();
    return reader ? reader() : 32;
}

// Row y of an image of at most 24 bits as blue, green, red bytes.
const BYTE* ExpandedRow(const CDIBPtr& image, LONG y, std::vector<BYTE>& scratch)
{
    const BYTE* row = image->GetRow(y);
    const SIZE_T n = static_cast<SIZE_T>(image->GetWidth());
    RGBQUAD table[256] = {};
    const int bits = image->GetBitCount();
    if (bits <= 8)
        std::memcpy(table, image->GetColorTable(), sizeof(RGBQUAD) * static_cast<size_t>(std::min(image->GetColorCount(), 1 << bits)));
    switch (bits) {
    case 24: return row;
    case 16: ExpandRgb555To24(reinterpret_cast<const WORD*>(row), scratch.data(), n); break;
    case 8: Expand8BitPaletteTo24(row, scratch.data(), n, table); break;
    case 4: Expand4BitPaletteTo24(row, scratch.data(), n, table); break;
    default: Expand1BitPaletteTo24(row, scratch.data(), n, table); break;
    }
    return scratch.data();
}

} // namespace

void SetScreenBitsPerPixelReader(ScreenBitsPerPixelReader reader) { screenReader.store(reader); }

CDIBPtr ReduceColorsForDisplay(const CDIBPtr& original, int mode, int bitsPerPixel, int colorCount,
                               const RGBQUAD* colorTable)
{
    if (!original || !original->GetRow(0) || mode < 0 || mode > 3 || (colorTable && (mode != 2 || bitsPerPixel == 16)))
        return {};
    if (bitsPerPixel == 8 ? colorCount < 2 || colorCount > 256 : bitsPerPixel != 16 || colorCount != 0)
        return {};
    CDIBPtr source = original;
    const int format = original->GetPixelFormat();
    if (original->GetBitCount() > 24 || format == PixelFormatGrey16)
        source = ConvertDIBFormat(original, PixelFormatRGB24);
    auto factory = CDIBFactory::GetInstance();
    if (!source || !factory)
        return {};
    const LONG width = source->GetWidth(), height = source->GetHeight();
    CDIBPtr result = factory->GetDIB(width, source->GetHeader()->biHeight, bitsPerPixel, colorCount, nullptr, nullptr,
                                     false, 0);
    if (!result)
        return {};
    if (bitsPerPixel == 8) {
        result->GetHeader()->biClrUsed = result->GetHeader()->biClrImportant = static_cast<DWORD>(colorCount);
    }

    std::vector<BYTE> scratch(3 * static_cast<size_t>(width) + 8);
    if (bitsPerPixel == 8 && (mode == 3 || (mode == 2 && colorTable))) {
        CMedianCutQuantizer quantizer(236, true, width);
        if (colorTable) {
            quantizer.SetPalette(colorTable);
        } else {
            for (LONG y = 0; y < height; ++y)
                quantizer.AddRow(ExpandedRow(source, y, scratch));
            quantizer.SelectColors();
        }
        for (LONG y = 0; y < height; ++y)
            quantizer.MapRow(ExpandedRow(source, y, scratch), result->GetRow(y));
        quantizer.GetPalette(result->GetColorTable());
        return result;
    }
    const int bits = source->GetBitCount();
    const int uniformMode = bitsPerPixel == 16 ? (mode == 1 ? 3 : 0) : mode;
    const int uniformCount = bitsPerPixel == 16 ? 65536 : colorCount;
    CUniformColorQuantizer quantizer(uniformCount, uniformMode, width, bits, bits <= 8 ? source->GetColorTable() : nullptr,
                                     bits <= 8 ? source->GetColorCount() : 0);
    if (bitsPerPixel == 8 && quantizer.GetColorCount() == 0)
        return {};  // fewer than 8 colours make no cube to map to
    for (LONG y = 0; y < height; ++y)
        quantizer.MapRow(source->GetRow(y), result->GetRow(y), y);
    if (bitsPerPixel == 8)
        quantizer.GetColorMap(result->GetColorTable());
    return result;
}

CDIBPtr ConvertDIBForDisplay(const CDIBPtr& source, bool fixedPalette, ImagingProgressCallback, void*)
{
    if (!source)
        return {};
    const int screen = ScreenBitsPerPixel();
    const int bits = source->GetBitCount();
    if (screen == 8) {
        if (bits > 8)
            return ReduceColorsForDisplay(source, fixedPalette ? 2 : 3, 8, 236);
        if (fixedPalette)
            return ReduceColorsForDisplay(source, 2, 8, 240);
    } else if (screen == 16 && bits > 16) {
        return ReduceColorsForDisplay(source, 1, 16, 0);
    }
    return source;
}

void GetHalftoneColors(double gamma, RGBQUAD colors[240])
{
    CUniformColorQuantizer cube(240, 0, 1, 24);
    cube.GetColorMap(colors);
    if (gamma != 1.0) {
        GammaTable table;
        table.Build(gamma);
        table.ApplyToQuads(reinterpret_cast<BYTE*>(colors), 240);
    }
}
