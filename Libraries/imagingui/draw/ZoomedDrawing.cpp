#include "imagingui/draw/ZoomedDrawing.h"

#include "framework/gdi/DibTransfer.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/gdi/Palettes.h"
#include "imaging/buffer/PixelFormat.h"

#include <cstdlib>

namespace {

enum class ZoomWay { In, Out, Nearest };

bool AreaUsable(const ZoomedDrawArea& area)
{
    return area.width > 0 && area.height > 0 && area.sourceWidth > 0 && area.sourceHeight > 0;
}

ZoomRegion RegionOf(const ZoomedDrawArea& area)
{
    ZoomRegion region;
    region.sourceX = area.sourceX, region.sourceY = area.sourceY;
    region.sourceWidth = area.sourceWidth, region.sourceHeight = area.sourceHeight;
    region.bottomUp = area.bottomUp != FALSE;
    region.width = area.width, region.height = area.height;
    return region;
}

ExposureWarning WarningOf(const ZoomedDrawWarning& warning)
{
    ExposureWarning w;
    w.on = warning.shadowWarning || warning.highlightWarning;
    w.shadow = warning.shadowThreshold;
    w.highlight = warning.highlightThreshold;
    return w;
}

int DrawBits(HDC dc, ZoomWay way, const ZoomedDrawArea& area, const BITMAPINFOHEADER* header, const void* pixels,
             const RGBQUAD* colorTable, const ZoomedDrawWarning& warning, const BYTE* toneTable,
             DisplayColorManagerRef colorManager, ZoomedBlock* keepBlock)
{
    if (!header || !pixels || (header->biBitCount <= 8 && !colorTable) || !AreaUsable(area) || header->biWidth <= 0)
        return 0;
    BitmapRows rows;
    rows.pixels = static_cast<const BYTE*>(pixels);
    rows.bits = header->biBitCount;
    rows.width = header->biWidth;
    rows.height = std::abs(header->biHeight);
    rows.stride = GetWindowsStride(rows.width, rows.bits);
    rows.table = colorTable;
    rows.colours = 256;
    ZoomedBlock block;
    const ZoomRegion region = RegionOf(area);
    bool rendered = false;
    switch (way) {
    case ZoomWay::In: rendered = RenderZoomedIn(rows, region, &block); break;
    case ZoomWay::Out: rendered = RenderZoomedOut(rows, region, WarningOf(warning), &block); break;
    case ZoomWay::Nearest: rendered = RenderNearest(rows, region, WarningOf(warning), &block); break;
    }
    if (!rendered)
        return 0;
    ApplyToneTable(&block, toneTable);
    if (colorManager)
        colorManager->TransformRowsInPlace(block.rows.data(), area.height, area.width,
                                           static_cast<LONG>(block.Stride()));
    colorManager.reset();
    BITMAPINFO info{};
    info.bmiHeader = block.header;
    const int lines = SetDIBitsToDevice(dc, area.x, area.y, static_cast<DWORD>(area.width),
                                        static_cast<DWORD>(area.height), 0, 0, 0, static_cast<UINT>(area.height),
                                        block.rows.data(), &info, DIB_RGB_COLORS);
    if (keepBlock)
        *keepBlock = std::move(block);
    return lines;
}

// The context's palette as blue, green, red, 0 entries.
void PaletteTable(HDC dc, RGBQUAD* table)
{
    PALETTEENTRY entries[256] = {};
    if (auto palette = static_cast<HPALETTE>(GetCurrentObject(dc, OBJ_PAL)))
        GetPaletteEntries(palette, 0, 256, entries);
    for (int i = 0; i < 256; ++i)
        table[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
}

int DrawSection(HDC dc, ZoomWay way, const ZoomedDrawArea& area, HBITMAP bitmap, const ZoomedDrawWarning& warning,
                const BYTE* toneTable, DisplayColorManagerRef colorManager, ZoomedBlock* keepBlock)
{
    DIBSECTION section{};
    if (!bitmap || GetObjectW(bitmap, sizeof(section), &section) != static_cast<int>(sizeof(section)) ||
        !AreaUsable(area))
        return 0;
    RGBQUAD table[256];
    PaletteTable(dc, table);
    return DrawBits(dc, way, area, &section.dsBmih, section.dsBm.bmBits, table, warning, toneTable,
                    std::move(colorManager), keepBlock);
}

} // namespace

int DrawZoomedIn(HDC dc, const ZoomedDrawArea& area, HBITMAP bitmap, const BYTE* toneTable,
                 DisplayColorManagerRef colorManager)
{
    return DrawSection(dc, ZoomWay::In, area, bitmap, ZoomedDrawWarning{}, toneTable, std::move(colorManager), nullptr);
}

int DrawZoomedOut(HDC dc, const ZoomedDrawArea& area, HBITMAP bitmap, const ZoomedDrawWarning& warning,
                  const BYTE* toneTable, DisplayColorManagerRef colorManager, ZoomedBlock* keepBlock)
{
    return DrawSection(dc, ZoomWay::Out, area, bitmap, warning, toneTable, std::move(colorManager), keepBlock);
}

int DrawNearest(HDC dc, const ZoomedDrawArea& area, HBITMAP bitmap, const ZoomedDrawWarning& warning,
                const BYTE* toneTable, DisplayColorManagerRef colorManager)
{
    return DrawSection(dc, ZoomWay::Nearest, area, bitmap, warning, toneTable, std::move(colorManager), nullptr);
}

int DrawZoomedInBits(HDC dc, const ZoomedDrawArea& area, const BITMAPINFOHEADER* header, const void* pixels,
                     const RGBQUAD* colorTable, const BYTE* toneTable, DisplayColorManagerRef colorManager)
{
    return DrawBits(dc, ZoomWay::In, area, header, pixels, colorTable, ZoomedDrawWarning{}, toneTable,
                    std::move(colorManager), nullptr);
}

int DrawZoomedOutBits(HDC dc, const ZoomedDrawArea& area, const BITMAPINFOHEADER* header, const void* pixels,
                      const RGBQUAD* colorTable, const ZoomedDrawWarning& warning, const BYTE* toneTable,
                      DisplayColorManagerRef colorManager, ZoomedBlock* keepBlock)
{
    return DrawBits(dc, ZoomWay::Out, area, header, pixels, colorTable, warning, toneTable, std::move(colorManager),
                    keepBlock);
}

int DrawNearestBits(HDC dc, const ZoomedDrawArea& area, const BITMAPINFOHEADER* header, const void* pixels,
                    const RGBQUAD* colorTable, const ZoomedDrawWarning& warning, const BYTE* toneTable,
                    DisplayColorManagerRef colorManager)
{
    return DrawBits(dc, ZoomWay::Nearest, area, header, pixels, colorTable, warning, toneTable,
                    std::move(colorManager), nullptr);
}
