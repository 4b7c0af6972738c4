#include "imaging/masks/MaskOperations.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/helpers/ParallelRows.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imaging/pixels/DirectConverters.h"
#include "imaging/pixels/Samples16.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

bool Valid(const CDIBPtr& dib) { return dib && dib->GetHeader() && dib->GetRow(0); }

// Runs body(first, end, local) per block of rows with a fresh accumulator
// and merges each block's into `total` once the block is done.
template <typename Accumulator, typename Body, typename Merge>
void ParallelGather(LONG rows, Accumulator& total, const Accumulator& start, Body body, Merge merge)
{
    std::mutex lock;
    ParallelRows(rows, [&](LONG first, LONG end) {
        Accumulator local = start;
        body(first, end, local);
        std::lock_guard<std::mutex> guard(lock);
        merge(total, local);
    });
}

struct Bounds {
    LONG left, top, right, bottom;
};

void Extend(Bounds& b, LONG x, LONG y)
{
    b.left = std::min(b.left, x);
    b.right = std::max(b.right, x);
    b.top = std::min(b.top, y);
    b.bottom = std::max(b.bottom, y);
}

void MergeBounds(Bounds& total, const Bounds& local)
{
    total.left = std::min(total.left, local.left);
    total.top = std::min(total.top, local.top);
    total.right = std::max(total.right, local.right);
    total.bottom = std::max(total.bottom, local.bottom);
}

// Bounds of the pixels that `counts(row, x)` picks.
template <typename Counts>
RECT GatherBounds(const CDIBPtr& image, Counts counts)
{
    const LONG width = image->GetWidth(), height = image->GetHeight();
    const Bounds start{width, height, 0, 0};
    Bounds total = start;
    ParallelGather(height, total, start, [&](LONG first, LONG end, Bounds& local) {
        for (LONG r = first; r < end; ++r) {
            const BYTE* row = image->GetRow(r);
            for (LONG x = 0; x < width; ++x)
                if (counts(row, x))
                    Extend(local, x, height - 1 - r);
        }
    }, MergeBounds);
    return RECT{total.left, total.top, total.right, total.bottom};
}

struct Mean {
    unsigned long long sum;
    DWORD count;
};

void MergeMean(Mean& total, const Mean& local)
{
    total.sum += local.sum;
    total.count += local.count;
}

CDIBPtr AsGrey8Mask(const CDIBPtr& mask)
{
    const int format = mask->GetPixelFormat();
    if (format == PixelFormatGrey8)
        return mask;
    // A 32-bit mask holds its value in every colour byte; its blue byte is it.
    return format == PixelFormatRGBA32 ? ConvertRGBA32ToGrey8(mask) : ConvertDIBFormat(mask, PixelFormatGrey8);
}

} // namespace

bool CombineMasksMax(const CDIBPtr& target, const CDIBPtr& other)
{
    if (!Valid(target) || !Valid(other) || !target->IsSameSize(other) || target->GetBitCount() != 8 ||
        other->GetBitCount() != 8)
        return false;
    const LONG width = target->GetWidth();
    ParallelRows(target->GetHeight(), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; ++y) {
            BYTE* t = target->GetRow(y);
            const BYTE* o = other->GetRow(y);
            for (LONG x = 0; x < width; ++x)
                t[x] = std::max(t[x], o[x]);
        }
    });
    return true;
}

CDIBPtr IntersectMasks(const CDIBPtr& a, const CDIBPtr& b)
{
    if (!Valid(a) || !Valid(b) || !a->IsSameSize(b))
        return {};
    const CDIBPtr first = AsGrey8Mask(a), second = AsGrey8Mask(b);
    auto factory = CDIBFactory::GetInstance();
    if (!first || !second || !factory)
        return {};
    CDIBPtr result = factory->CreateGrey8(a->GetWidth(), a->GetHeader()->biHeight, nullptr);
    if (!result)
        return {};
    const LONG width = a->GetWidth();
    ParallelRows(a->GetHeight(), [&](LONG begin, LONG end) {
        for (LONG y = begin; y < end; ++y) {
            const BYTE* p = first->GetRow(y);
            const BYTE* q = second->GetRow(y);
            BYTE* out = result->GetRow(y);
            for (LONG x = 0; x < width; ++x)
                out[x] = p[x] && q[x] ? static_cast<BYTE>((q[x] * 0.003921569f) * p[x]) : 0;
        }
    });
    return result;
}

void CopyThroughMask(const CDIBPtr& destination, const CDIBPtr& source, const CDIBPtr& mask)
{
    if (!Valid(destination) || !Valid(source) || !Valid(mask) || mask->GetBitCount() != 8 ||
        !destination->IsSameSize(source) || !destination->IsSameSize(mask))
        return;
    const int to = destination->GetBitCount(), from = source->GetBitCount();
    if ((to != 8 && to != 16) || (from != 8 && from != 16))
        return;
    const LONG width = destination->GetWidth();
    ParallelRows(destination->GetHeight(), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; ++y) {
            const BYTE* m = mask->GetRow(y);
            const BYTE* in = source->GetRow(y);
            BYTE* out = destination->GetRow(y);
            for (LONG x = 0; x < width; ++x) {
                if (!m[x])
                    continue;
                if (to == 8) {
                    out[x] = from == 8 ? in[x] : in[2 * x + 1];
                } else if (from == 8) {
                    out[2 * x] = 0;
                    out[2 * x + 1] = in[x];
                } else {
                    std::memcpy(out + 2 * x, in + 2 * x, 2);
                }
            }
        }
    });
}

RECT GetMaskBounds(const CDIBPtr& image)
{
    if (!Valid(image))
        return RECT{0, 0, 0, 0};
    if (!image->HasAlpha() && !image->IsGrey())
        return RECT{0, 0, image->GetWidth(), image->GetHeight()};
    switch (image->GetPixelFormat()) {
    case PixelFormatGrey8: return GatherBounds(image, [](const BYTE* row, LONG x) { return row[x] != 0; });
    case PixelFormatGrey16: return GatherBounds(image, [](const BYTE* row, LONG x) { return Load16(row + 2 * x) != 0; });
    case PixelFormatRGBA32: return GatherBounds(image, [](const BYTE* row, LONG x) { return row[4 * x + 3] != 0; });
    case PixelFormatRGB64:
        return GatherBounds(image, [](const BYTE* row, LONG x) { return Load16(row + 8 * x + 6) != 0; });
    default: return GatherBounds(image, [](const BYTE*, LONG) { return false; });
    }
}

RECT GetThresholdBounds(const CDIBPtr& image, int threshold)
{
    if (!Valid(image) || image->GetPixelFormat() != PixelFormatGrey8)
        return RECT{0, 0, 0, 0};
    return GatherBounds(image, [threshold](const BYTE* row, LONG x) { return row[x] >= threshold; });
}

int GetMeanBrightness64(const CDIBPtr& image, const CDIBPtr& mask)
{
    if (!Valid(image) || image->GetBitCount() != 64 || (mask && (!Valid(mask) || !image->IsSameSize(mask))))
        return -1;
    const int maskBits = mask ? mask->GetBitCount() : 0;
    const LONG width = image->GetWidth();
    Mean total{0, 0};
    ParallelGather(image->GetHeight(), total, Mean{0, 0}, [&](LONG first, LONG end, Mean& local) {
        for (LONG y = first; y < end; ++y) {
            const BYTE* row = image->GetRow(y);
            const BYTE* m = mask ? mask->GetRow(y) : nullptr;
            for (LONG x = 0; x < width; ++x) {
                if ((maskBits == 8 && !m[x]) || (maskBits == 16 && !Load16(m + 2 * x)))
                    continue;
                const BYTE* p = row + 8 * x;
                local.sum += (static_cast<unsigned>(Load16(p)) + Load16(p + 2) + Load16(p + 4)) / 3;
                ++local.count;
            }
        }
    }, MergeMean);
    return total.count ? static_cast<int>(total.sum / total.count) : 0;
}

int GetMeanBrightness24(const CDIBPtr& image, const CDIBPtr& mask)
{
    if (!Valid(image) || image->GetBitCount() != 24 || (mask && (!Valid(mask) || !image->IsSameSize(mask))))
        return -1;
    const bool masked = mask && mask->GetBitCount() == 8;
    const LONG width = image->GetWidth();
    Mean total{0, 0};
    for (LONG y = 0; y < image->GetHeight(); ++y) {
        const BYTE* row = image->GetRow(y);
        const BYTE* m = masked ? mask->GetRow(y) : nullptr;
        for (LONG x = 0; x < width; ++x) {
            if (m && !m[x])
                continue;
            const BYTE* p = row + 3 * x;
            total.sum += (static_cast<unsigned>(p[0]) + p[1] + p[2]) / 3;
            ++total.count;
        }
    }
    return total.count ? static_cast<int>(total.sum / total.count) : 0;
}

DWORD GetAverageColor(const CDIBPtr& image)
{
    if (!Valid(image) || image->GetPixelFormat() != PixelFormatRGB24)
        return 0;
    const LONG width = image->GetWidth(), height = image->GetHeight();
    unsigned long long means[3] = {0, 0, 0};
    for (LONG y = 0; y < height; ++y) {
        const BYTE* row = image->GetRow(y);
        unsigned long long sums[3] = {0, 0, 0};
        for (LONG x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                sums[c] += row[3 * x + c];
        for (int c = 0; c < 3; ++c)
            means[c] += sums[c] / static_cast<unsigned long long>(width);
    }
    const DWORD blue = static_cast<DWORD>(means[0] / height), green = static_cast<DWORD>(means[1] / height),
                red = static_cast<DWORD>(means[2] / height);
    return red | green << 8 | blue << 16;
}

CDIBPtr MakeColorKeyMask(const CDIBPtr& image, DWORD color)
{
    auto factory = CDIBFactory::GetInstance();
    if (!Valid(image) || image->GetBitCount() != 24 || !factory)
        return {};
    CDIBPtr mask = factory->CreateGrey8(image->GetWidth(), image->GetHeader()->biHeight, nullptr);
    if (!mask)
        return {};
    const BYTE key[3] = {static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color)};
    const LONG width = image->GetWidth();
    ParallelRows(image->GetHeight(), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; ++y) {
            const BYTE* in = image->GetRow(y);
            BYTE* out = mask->GetRow(y);
            for (LONG x = 0; x < width; ++x)
                out[x] = std::memcmp(in + 3 * x, key, 3) == 0 ? 0 : 255;
        }
    });
    return mask;
}

long long CountMaskPixels(const CDIBPtr& mask)
{
    if (!Valid(mask) || mask->GetBitCount() != 8)
        return -1;
    const LONG width = mask->GetWidth();
    long long total = 0;
    ParallelGather(mask->GetHeight(), total, 0LL, [&](LONG first, LONG end, long long& local) {
        for (LONG y = first; y < end; ++y) {
            const BYTE* row = mask->GetRow(y);
            for (LONG x = 0; x < width; ++x)
                local += row[x] != 0;
        }
    }, [](long long& sum, long long part) { sum += part; });
    return total;
}

bool InvertMask(const CDIBPtr& mask)
{
    if (!Valid(mask) || !mask->IsGrey())
        return false;
    const int bits = mask->GetBitCount();
    if (bits != 8 && bits != 16)
        return true;
    const SIZE_T bytes = static_cast<SIZE_T>(mask->GetWidth()) * (bits / 8);
    ParallelRows(mask->GetHeight(), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; ++y) {
            BYTE* row = mask->GetRow(y);
            for (SIZE_T i = 0; i < bytes; ++i)
                row[i] = static_cast<BYTE>(~row[i]);
        }
    });
    return true;
}
