#include "imaging/filters/resample/BlockShrink.h"

#include "imaging/buffer/DIB.h"
#include "imaging/filters/resample/BgrPixelReader.h"
#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <cstring>

namespace {

struct ShrinkPlan {
    std::vector<INT> columns, rows;
    double rx, ry;
};

ShrinkPlan PlanShrink(const CDIB& source, const CDIB& result)
{
    return {BuildSpanTable(source.GetWidth(), result.GetWidth()), BuildSpanTable(source.GetHeight(), result.GetHeight()),
            static_cast<double>(source.GetWidth()) / result.GetWidth(),
            static_cast<double>(source.GetHeight()) / result.GetHeight()};
}

// The block side for a result pixel: 8, 4, 2 or 1 (a single sample).
int BlockSide(int span, LONG r, LONG sh, bool twoAtLeast)
{
    if (span >= 8 && r < sh - 7)
        return 8;
    if (span >= 4 && r < sh - 3)
        return 4;
    if ((span >= 2 || twoAtLeast) && r < sh - 1)
        return 2;
    return 1;
}

int ShiftFor(int side) { return side == 8 ? 6 : side == 4 ? 4 : 2; }

// Row padding is cleared so equal pictures have equal buffers.
void ClearPadding(BYTE* row, LONG width, int bits)
{
    const SIZE_T used = static_cast<SIZE_T>(width) * static_cast<SIZE_T>(bits / 8);
    std::memset(row + used, 0, GetWindowsStride(width, bits) - used);
}

// The colour shrinkers share everything but the single sample. Result
// row i starts at source row trunc(i x ry + r0) and its pixels at source
// column x0 plus the column spans before them; `rowOf(r)` is source memory
// row r of `sh`, `outRow(i)` result row i.
template <typename RowOf, typename OutRow, typename Single>
void ShrinkBlocks(const RowOf& rowOf, LONG sh, const BgrPixelReader& reader, const ShrinkPlan& plan, LONG x0, LONG r0,
                  LONG dw, LONG dh, bool twoAtLeast, const OutRow& outRow, const Single& single)
{
    ParallelRows(dh, [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i) {
            const LONG r = static_cast<LONG>(i * plan.ry + r0);
            BYTE* out = outRow(i);
            LONG x = x0;
            for (LONG j = 0; j < dw; x += plan.columns[static_cast<size_t>(j)], ++j) {
                const int span = std::min(plan.columns[static_cast<size_t>(j)], plan.rows[static_cast<size_t>(i)]);
                const int side = BlockSide(span, r, sh, twoAtLeast);
                if (side == 1) {
                    single(r, x, i, j, out + j * 3);
                    continue;
                }
                int sums[3] = {0, 0, 0}, bgr[3];
                for (int dy = 0; dy < side; ++dy) {
                    const BYTE* row = rowOf(r + dy);
                    for (int dx = 0; dx < side; ++dx) {
                        reader.Read(row, x + dx, bgr);
                        sums[0] += bgr[0]; sums[1] += bgr[1]; sums[2] += bgr[2];
                    }
                }
                for (int c = 0; c < 3; ++c)
                    out[j * 3 + c] = static_cast<BYTE>(sums[c] >> ShiftFor(side));
            }
        }
    });
}

template <typename Single>
bool ShrinkColour(const CDIB& source, CDIB& result, bool twoAtLeast, const Single& single)
{
    const ShrinkPlan plan = PlanShrink(source, result);
    const BgrPixelReader reader(source);
    const LONG dw = result.GetWidth();
    ShrinkBlocks([&](LONG r) { return source.GetRow(r); }, source.GetHeight(), reader, plan, 0, 0, dw,
                 result.GetHeight(), twoAtLeast,
                 [&](LONG i) {
                     BYTE* out = result.GetRow(i);
                     ClearPadding(out, dw, 24);
                     return out;
                 },
                 single);
    return true;
}

bool Usable(const CDIBPtr& source, const CDIBPtr& result, int resultBits)
{
    return source && result && source->GetHeader() && result->GetHeader() && source->GetWidth() > 0 &&
           source->GetHeight() > 0 && result->GetWidth() > 0 && result->GetHeight() > 0 &&
           result->GetBitCount() == resultBits;
}

} // namespace

std::vector<INT> BuildSpanTable(INT items, INT buckets)
{
    std::vector<INT> table(static_cast<size_t>(std::max(buckets, 0)) + 1, 0);
    INT accumulator = 0, k = 0;
    while (buckets > 0 && k < buckets) {
        accumulator += buckets;
        if (accumulator > items) {
            ++k;
            accumulator -= items;
        }
        if (k < buckets)
            ++table[static_cast<size_t>(k)];
    }
    table[static_cast<size_t>(std::max(buckets, 0))] = 1;
    return table;
}

void SampleQuarterPel24(const BYTE* row, SIZE_T stride, BYTE* out, LONG width, LONG height, double x, double y,
                        int quarterY)
{
    const LONG ix = static_cast<LONG>(x), iy = static_cast<LONG>(y);
    const BYTE* p00 = row + ix * 3;
    const BYTE* p10 = ix >= width - 1 ? p00 : p00 + 3;
    const BYTE* p01 = iy >= height - 1 ? p00 : p00 + stride;
    const BYTE* p11 = iy >= height - 1 ? p10 : p10 + stride;
    const int qx = static_cast<int>(4 * (x - ix)), qy = quarterY;
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<BYTE>(((4 - qx) * (4 - qy) * p00[c] + qx * (4 - qy) * p10[c] + (4 - qx) * qy * p01[c] +
                                    qx * qy * p11[c]) / 16);
}

bool DownscaleTo24(const CDIBPtr& source, const CDIBPtr& result)
{
    if (!Usable(source, result, 24))
        return false;
    const int bits = source->GetBitCount();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 15 && bits != 16 && bits != 24)
        return false;
    const CDIB& s = *source;
    const BgrPixelReader reader(s);
    const double rx = static_cast<double>(s.GetWidth()) / result->GetWidth();
    const double ry = static_cast<double>(s.GetHeight()) / result->GetHeight();
    const SIZE_T stride = s.GetStride();
    const bool contiguous = s.GetRow(1 % s.GetHeight()) == s.GetRow(0) + (s.GetHeight() > 1 ? stride : 0);
    return ShrinkColour(s, *result, bits == 1, [&](LONG r, LONG x, LONG i, LONG j, BYTE* out) {
        if (bits == 24 && contiguous) {
            const double y = i * ry;
            SampleQuarterPel24(s.GetRow(static_cast<LONG>(y)), stride, out, s.GetWidth(), s.GetHeight(), j * rx, y,
                               static_cast<int>(4 * (y - static_cast<LONG>(y))));
            return;
        }
        int bgr[3];
        reader.Read(s.GetRow(r), x, bgr);
        out[0] = static_cast<BYTE>(bgr[0]); out[1] = static_cast<BYTE>(bgr[1]); out[2] = static_cast<BYTE>(bgr[2]);
    });
}

bool Downscale64To24(const CDIBPtr& source, const CDIBPtr& result)
{
    if (!Usable(source, result, 24) || source->GetBitCount() != 64)
        return false;
    const CDIB& s = *source;
    const BgrPixelReader reader(s);
    return ShrinkColour(s, *result, false, [&](LONG r, LONG x, LONG, LONG, BYTE* out) {
        int bgr[3];
        reader.Read(s.GetRow(r), x, bgr);
        out[0] = static_cast<BYTE>(bgr[0]); out[1] = static_cast<BYTE>(bgr[1]); out[2] = static_cast<BYTE>(bgr[2]);
    });
}

bool DownscaleGrey8(const CDIBPtr& source, const CDIBPtr& result)
{
    if (!Usable(source, result, 8) || source->GetBitCount() != 8)
        return false;
    const CDIB& s = *source;
    const ShrinkPlan plan = PlanShrink(s, *result);
    const RGBQUAD* table = s.GetColorTable();
    const int colours = s.GetColorCount();
    auto grey = [&](BYTE index) { return table && index < colours ? table[index].rgbRed : index; };
    const LONG sh = s.GetHeight(), dw = result->GetWidth();
    ParallelRows(result->GetHeight(), [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i) {
            const LONG r = static_cast<LONG>(i * plan.ry);
            BYTE* out = result->GetRow(i);
            ClearPadding(out, dw, 8);
            LONG x = 0;
            for (LONG j = 0; j < dw; x += plan.columns[static_cast<size_t>(j)], ++j) {
                const int span = std::min(plan.columns[static_cast<size_t>(j)], plan.rows[static_cast<size_t>(i)]);
                const int side = BlockSide(span, r, sh, false);
                if (side == 1) {
                    out[j] = s.GetRow(r)[x];
                    continue;
                }
                int sum = 0;
                for (int dy = 0; dy < side; ++dy) {
                    const BYTE* row = s.GetRow(r + dy) + x;
                    for (int dx = 0; dx < side; ++dx)
                        sum += grey(row[dx]);
                }
                out[j] = static_cast<BYTE>(sum >> ShiftFor(side));
            }
        }
    });
    return true;
}

bool ShrinkRegionTo24(const BitmapRows& source, LONG x0, LONG r0, LONG regionWidth, LONG regionHeight, LONG width,
                      LONG height, const std::function<BYTE*(LONG)>& outRow)
{
    const int bits = source.bits;
    if (!source.pixels || width <= 0 || height <= 0 || regionWidth <= 0 || regionHeight <= 0 || r0 < 0 || x0 < 0 ||
        r0 >= source.height || x0 >= source.width || (bits <= 8 && !source.table))
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 15 && bits != 16 && bits != 24)
        return false;
    const ShrinkPlan plan{BuildSpanTable(regionWidth, width), BuildSpanTable(regionHeight, height),
                          static_cast<double>(regionWidth) / width, static_cast<double>(regionHeight) / height};
    const BgrPixelReader reader(bits, source.table, source.colours, source.width);
    auto rowOf = [&](LONG r) { return source.pixels + source.stride * static_cast<SIZE_T>(std::min(r, source.height - 1)); };
    ShrinkBlocks(rowOf, source.height, reader, plan, x0, r0, width, height, bits == 1, outRow,
                 [&](LONG r, LONG x, LONG i, LONG j, BYTE* out) {
                     if (bits == 24) {
                         const double y = std::min<double>(i * plan.ry + r0, source.height - 1);
                         const double sx = std::min<double>(x0 + j * plan.rx, source.width - 1);
                         SampleQuarterPel24(rowOf(static_cast<LONG>(y)), source.stride, out, source.width,
                                            source.height, sx, y, static_cast<int>(4 * (y - static_cast<LONG>(y))));
                         return;
                     }
                     int bgr[3];
                     reader.Read(rowOf(r), x, bgr);
                     out[0] = static_cast<BYTE>(bgr[0]); out[1] = static_cast<BYTE>(bgr[1]); out[2] = static_cast<BYTE>(bgr[2]);
                 });
    return true;
}
