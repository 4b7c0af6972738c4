#include "imaging/drawing/ZoomedRendering.h"

#include "imaging/filters/resample/BgrPixelReader.h"
#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <cstdint>

namespace {

bool RegionUsable(const BitmapRows& bitmap, const ZoomRegion& region)
{
    return bitmap.pixels && bitmap.width > 0 && bitmap.height > 0 && region.width > 0 && region.height > 0 &&
           region.sourceWidth > 0 && region.sourceHeight > 0 && region.sourceX >= 0 && region.sourceX < bitmap.width &&
           region.sourceY >= 0 && region.sourceY < bitmap.height && (bitmap.bits > 8 || bitmap.table);
}

// The layouts the enlarging and whole-pixel ways read: palette, 5-5-5 and
// 24-bit pixels.
bool PixelsReadable(const BitmapRows& bitmap, const ZoomRegion& region)
{
    const int bits = bitmap.bits;
    return RegionUsable(bitmap, region) && (bits == 1 || bits == 4 || bits == 8 || bits == 15 || bits == 16 || bits == 24);
}

// How many target columns (rows) each source column (row) of the region
// spreads over.
struct Runs {
    explicit Runs(const ZoomRegion& region)
        : columns(BuildSpanTable(region.width, region.sourceWidth)), rows(BuildSpanTable(region.height, region.sourceHeight))
    {
    }
    std::vector<INT> columns, rows;
};

// The first row of the region in memory order.
LONG FirstMemoryRow(const BitmapRows& bitmap, const ZoomRegion& region)
{
    return region.bottomUp ? bitmap.height - region.sourceY - region.sourceHeight : region.sourceY;
}

void StartBlock(const ZoomRegion& region, ZoomedBlock* block, LONG scratchRows)
{
    block->header = BITMAPINFOHEADER{};
    block->header.biSize = sizeof(BITMAPINFOHEADER);
    block->header.biWidth = region.width;
    block->header.biHeight = region.bottomUp ? -region.height : region.height;
    block->header.biPlanes = 1;
    block->header.biBitCount = 24;
    block->header.biCompression = BI_RGB;
    block->rows.assign(block->Stride() * static_cast<SIZE_T>(scratchRows), 0);
}

const BYTE* MemoryRow(const BitmapRows& bitmap, LONG row)
{
    return bitmap.pixels + bitmap.stride * static_cast<SIZE_T>(std::clamp<LONG>(row, 0, bitmap.height - 1));
}

// 2^23 / n in the fixed point of the ramps; a run of 0 has slope 1.
std::int64_t Slope(INT run) { return run <= 0 ? 1 : static_cast<std::int64_t>((0x80000000u / static_cast<unsigned>(run)) >> 8); }

BYTE Ramp(int a, int b, INT t, std::int64_t slope)
{
    return static_cast<BYTE>(((static_cast<std::int64_t>(a) << 23) + t * (b - a) * slope) >> 23);
}

} // namespace

void ApplyExposureWarning(BYTE* bgr, int shadow, int highlight)
{
    int bright = 0, dark = 0;
    for (int c = 0; c < 3; ++c) {
        bright += bgr[c] >= highlight;
        dark += bgr[c] <= shadow;
    }
    if (bright > 0) {
        const double f = bright * 0.3333333333333333;
        bgr[0] = static_cast<BYTE>(bgr[0] * (1 - f));
        bgr[1] = static_cast<BYTE>(bgr[1] * (1 - f));
        bgr[2] = static_cast<BYTE>(bgr[2] * (1 - f) + f * 255);
    } else if (dark > 0) {
        const double f = dark * 0.3333333333333333;
        bgr[0] = static_cast<BYTE>(bgr[0] * (1 - f));
        bgr[2] = static_cast<BYTE>(bgr[2] * (1 - f));
        bgr[1] = static_cast<BYTE>(bgr[1] * (1 - f) + f * 255);
    }
}

void ApplyToneTable(ZoomedBlock* block, const BYTE* table)
{
    if (!block || !table)
        return;
    const LONG rows = block->header.biHeight < 0 ? -block->header.biHeight : block->header.biHeight;
    const SIZE_T used = static_cast<SIZE_T>(block->header.biWidth) * 3;
    for (LONG y = 0; y < rows; ++y) {
        BYTE* row = block->rows.data() + block->Stride() * static_cast<SIZE_T>(y);
        for (SIZE_T i = 0; i < used; ++i)
            row[i] = table[row[i]];
    }
}

bool RenderZoomedIn(const BitmapRows& bitmap, const ZoomRegion& region, ZoomedBlock* block)
{
    if (!block || !PixelsReadable(bitmap, region))
        return false;
    const LONG w = region.width, h = region.height, sw = region.sourceWidth, sh = region.sourceHeight;
    const LONG r0 = FirstMemoryRow(bitmap, region);
    const Runs runs(region);
    const std::vector<INT>& columnRuns = runs.columns;
    const std::vector<INT>& rowRuns = runs.rows;
    // Scratch row of each source line: line 0 at row h, the extra line
    // (k = sh) at row 0.
    std::vector<LONG> lineRow(static_cast<size_t>(sh) + 1);
    LONG above = 0;
    for (LONG k = 0; k <= sh; ++k) {
        lineRow[static_cast<size_t>(k)] = h - above;
        if (k < sh)
            above += rowRuns[static_cast<size_t>(k)];
    }
    StartBlock(region, block, h + 1);
    const SIZE_T stride = block->Stride();
    const BgrPixelReader reader(bitmap.bits, bitmap.table, bitmap.colours, bitmap.width);
    const LONG lastColumn = bitmap.width - 1;

    ParallelRows(sh + 1, [&](LONG first, LONG end) {
        for (LONG k = first; k < end; ++k) {
            const BYTE* source = MemoryRow(bitmap, r0 + k);
            BYTE* out = block->rows.data() + stride * static_cast<SIZE_T>(lineRow[static_cast<size_t>(k)]);
            LONG column = region.sourceX;
            int a[3], b[3];
            reader.Read(source, column, a);
            reader.Read(source, std::min(column + 1, lastColumn), b);
            LONG x = 0;
            for (LONG c = 0; c < sw; ++c) {
                const INT run = columnRuns[static_cast<size_t>(c)];
                const std::int64_t slope = Slope(run);
                for (INT t = 0; t < run && x < w; ++t, ++x)
                    for (int ch = 0; ch < 3; ++ch)
                        out[3 * x + ch] = Ramp(a[ch], b[ch], t, slope);
                std::copy(b, b + 3, a);
                if (column < lastColumn)
                    ++column;
                if (column < lastColumn)
                    reader.Read(source, column + 1, b);
            }
        }
    });

    ParallelRows(w, [&](LONG first, LONG end) {
        for (LONG k = 0; k < sh; ++k) {
            const INT run = rowRuns[static_cast<size_t>(k)];
            const std::int64_t slope = Slope(run);
            const BYTE* lineA = block->rows.data() + stride * static_cast<SIZE_T>(lineRow[static_cast<size_t>(k)]);
            const BYTE* lineB = block->rows.data() + stride * static_cast<SIZE_T>(lineRow[static_cast<size_t>(k) + 1]);
            for (INT t = 1; t < run; ++t) {
                BYTE* out = block->rows.data() + stride * static_cast<SIZE_T>(lineRow[static_cast<size_t>(k)] - t);
                for (LONG x = first; x < end; ++x)
                    for (int ch = 0; ch < 3; ++ch)
                        out[3 * x + ch] = Ramp(lineA[3 * x + ch], lineB[3 * x + ch], t, slope);
            }
        }
    });
    // Rows 1 ... h are the picture; row 0 held the extra line.
    block->rows.erase(block->rows.begin(), block->rows.begin() + static_cast<std::ptrdiff_t>(stride));
    return true;
}

bool RenderZoomedOut(const BitmapRows& bitmap, const ZoomRegion& region, const ExposureWarning& warning,
                     ZoomedBlock* block)
{
    if (!block || !RegionUsable(bitmap, region))
        return false;
    const LONG r0 = FirstMemoryRow(bitmap, region);
    if (r0 < 0)
        return false;
    const LONG h = region.height;
    StartBlock(region, block, h);
    const SIZE_T stride = block->Stride();
    auto outRow = [&](LONG i) { return block->rows.data() + stride * static_cast<SIZE_T>(h - 1 - i); };
    if (!ShrinkRegionTo24(bitmap, region.sourceX, r0, region.sourceWidth, region.sourceHeight, region.width, h, outRow))
        return false;
    if (warning.on) {
        for (LONG i = 0; i < h; ++i)
            for (LONG x = 0; x < region.width; ++x)
                ApplyExposureWarning(outRow(i) + 3 * x, warning.shadow, warning.highlight);
    }
    return true;
}

bool RenderNearest(const BitmapRows& bitmap, const ZoomRegion& region, const ExposureWarning& warning,
                   ZoomedBlock* block)
{
    if (!block || !PixelsReadable(bitmap, region))
        return false;
    const LONG w = region.width, h = region.height, sw = region.sourceWidth, sh = region.sourceHeight;
    const LONG r0 = FirstMemoryRow(bitmap, region);
    const Runs runs(region);
    const std::vector<INT>& columnRuns = runs.columns;
    const std::vector<INT>& rowRuns = runs.rows;
    StartBlock(region, block, h);
    const SIZE_T stride = block->Stride();
    const BgrPixelReader reader(bitmap.bits, bitmap.table, bitmap.colours, bitmap.width);
    // Filled from the last row towards the first.
    LONG y = h;
    for (LONG k = 0; k < sh && y > 0; ++k) {
        const BYTE* source = MemoryRow(bitmap, r0 + k);
        const INT rows = std::min<INT>(rowRuns[static_cast<size_t>(k)], y);
        BYTE* firstOut = block->rows.data() + stride * static_cast<SIZE_T>(y - 1);
        LONG x = 0;
        for (LONG c = 0; c < sw; ++c) {
            int bgr[3];
            reader.Read(source, region.sourceX + c, bgr);
            BYTE pixel[3] = {static_cast<BYTE>(bgr[0]), static_cast<BYTE>(bgr[1]), static_cast<BYTE>(bgr[2])};
            if (warning.on)
                ApplyExposureWarning(pixel, warning.shadow, warning.highlight);
            for (INT t = 0; t < columnRuns[static_cast<size_t>(c)] && x < w; ++t, ++x)
                std::copy(pixel, pixel + 3, firstOut + 3 * x);
        }
        for (INT r = 1; r < rows; ++r)
            std::copy(firstOut, firstOut + stride, firstOut - stride * static_cast<SIZE_T>(r));
        y -= rows;
    }
    return true;
}
