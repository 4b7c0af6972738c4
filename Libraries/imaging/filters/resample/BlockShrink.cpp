#include "imaging/filters/resample/BlockShrink.h"

#include "imaging/buffer/DIB.h"
#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads one source pixel of a layout as blue, green, red.
class PixelReader {
public:
    explicit PixelReader(const CDIB& source)
        : bits_(source.GetBitCount()), table_(source.GetColorTable()), colours_(source.GetColorCount()),
          lastColumn_(source.GetWidth() - 1)
    {
    }
    void Read(const BYTE* row, LONG x, int* bgr) const
    {
        x = std::min(x, lastColumn_);
        switch (bits_) {
        case 24: bgr[0] = row[x * 3]; bgr[1] = row[x * 3 + 1]; bgr[2] = row[x * 3 + 2]; return;
        case 64: {
            const WORD* p = reinterpret_cast<const WORD*>(row) + x * 4;
            bgr[0] = p[2] >> 8; bgr[1] = p[1] >> 8; bgr[2] = p[0] >> 8;
            return;
        }
        case 15:
        case 16: {
            const int v = row[x * 2] | row[x * 2 + 1] << 8;
            bgr[0] = (v & 31) * 8; bgr[1] = ((v >> 5) & 31) * 8; bgr[2] = ((v >> 10) & 31) * 8;
            return;
        }
        default: Index(row, x, bgr);
        }
    }

private:
    void Index(const BYTE* row, LONG x, int* bgr) const
    {
        int index = 0;
        if (bits_ == 8)
            index = row[x];
        else if (bits_ == 4)
            index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
        else if (bits_ == 1)
            index = (row[x / 8] >> (7 - x % 8)) & 1;
        if (!table_ || index >= colours_) {
            bgr[0] = bgr[1] = bgr[2] = 0;
            return;
        }
        bgr[0] = table_[index].rgbBlue; bgr[1] = table_[index].rgbGreen; bgr[2] = table_[index].rgbRed;
    }

    int bits_;
    const RGBQUAD* table_;
    int colours_;
    LONG lastColumn_;
};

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

// The colour shrinkers share everything but the single sample.
template <typename Single>
bool ShrinkColour(const CDIB& source, CDIB& result, bool twoAtLeast, const Single& single)
{
    const ShrinkPlan plan = PlanShrink(source, result);
    const PixelReader reader(source);
    const LONG sh = source.GetHeight(), dw = result.GetWidth();
    ParallelRows(result.GetHeight(), [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i) {
            const LONG r = static_cast<LONG>(i * plan.ry);
            BYTE* out = result.GetRow(i);
            ClearPadding(out, dw, 24);
            LONG x = 0;
            for (LONG j = 0; j < dw; x += plan.columns[static_cast<size_t>(j)], ++j) {
                const int span = std::min(plan.columns[static_cast<size_t>(j)], plan.rows[static_cast<size_t>(i)]);
                const int side = BlockSide(span, r, sh, twoAtLeast);
                if (side == 1) {
                    single(r, x, i, j, out + j * 3);
                    continue;
                }
                int sums[3] = {0, 0, 0}, bgr[3];
                for (int dy = 0; dy < side; ++dy) {
                    const BYTE* row = source.GetRow(r + dy);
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
    const PixelReader reader(s);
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
    const PixelReader reader(s);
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
