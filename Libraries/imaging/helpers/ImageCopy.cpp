#include "imaging/helpers/ImageCopy.h"

#include "imaging/buffer/DIB.h"
#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <cstring>

bool CopyPixels(const CDIBPtr& source, const CDIBPtr& target)
{
    if (!source || !target || !source->GetHeader() || !target->GetHeader() ||
        source->GetPixelFormat() != target->GetPixelFormat() || !source->IsSameSize(target))
        return false;
    const SIZE_T bytes = std::min(source->GetStride(), target->GetStride());
    ParallelRows(source->GetHeight(), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; ++y)
            std::memcpy(target->GetRow(y), source->GetRow(y), bytes);
    });
    return true;
}

bool CopyRowBand(const CDIBPtr& source, const CDIBPtr& target, LONG first, LONG end, LONG sourceFirst)
{
    if (!source || !target || first < 0 || end > target->GetHeight() || sourceFirst < 0)
        return false;
    if (first >= end)
        return true;
    if (static_cast<long long>(sourceFirst) + (end - first) > source->GetHeight())
        return false;
    const SIZE_T bytes = std::min(source->GetStride(), target->GetStride());
    for (LONG y = first; y < end; ++y) {
        BYTE* out = target->GetRow(y);
        const BYTE* in = source->GetRow(sourceFirst + (y - first));
        if (!out || !in)
            return false;
        std::memcpy(out, in, bytes);
    }
    return true;
}

namespace {

bool IsRGB24(const CDIBPtr& dib) { return dib && dib->GetBitCount() == 24 && dib->GetPixels(); }

// Calls move(piece pixel, image pixel) for every position of the rectangle
// that lies inside both images.
template <typename Move>
void ForEachRectPixel(const CDIBPtr& piece, const CDIBPtr& image, const RECT& rect, Move move)
{
    const LONG columns = rect.right - rect.left, rows = rect.top - rect.bottom;
    for (LONG i = 0; i < rows; ++i) {
        const LONG imageRow = rect.bottom + i;
        BYTE* pieceRow = piece->GetRow(i);
        BYTE* row = image->GetRow(imageRow);
        if (!pieceRow || !row)
            continue;
        for (LONG j = 0; j < columns; ++j) {
            const LONG x = rect.left + j;
            if (j >= piece->GetWidth() || x < 0 || x >= image->GetWidth())
                continue;
            move(pieceRow + 3 * static_cast<SIZE_T>(j), row + 3 * static_cast<SIZE_T>(x));
        }
    }
}

} // namespace

bool PasteRGB24(const CDIBPtr& piece, const CDIBPtr& image, const RECT& rect)
{
    if (!IsRGB24(piece) || !IsRGB24(image))
        return false;
    ForEachRectPixel(piece, image, rect, [](BYTE* p, BYTE* q) { std::memcpy(q, p, 3); });
    return true;
}

bool CutRGB24(const CDIBPtr& image, const CDIBPtr& piece, const RECT& rect)
{
    if (!IsRGB24(piece) || !IsRGB24(image))
        return false;
    ForEachRectPixel(piece, image, rect, [](BYTE* p, BYTE* q) { std::memcpy(p, q, 3); });
    return true;
}

bool ImagesEqual(const CDIBPtr& a, const CDIBPtr& b)
{
    if (!a || !b || !a->GetHeader() || !b->GetHeader() || !a->IsSameSize(b) || a->GetBitCount() != b->GetBitCount())
        return false;
    const SIZE_T bytes = static_cast<SIZE_T>(a->GetWidth()) * a->GetBitCount() / 8;
    for (LONG y = 0; y < a->GetHeight(); ++y) {
        const BYTE* ra = a->GetRow(y);
        const BYTE* rb = b->GetRow(y);
        if (!ra || !rb || std::memcmp(ra, rb, bytes) != 0)
            return false;
    }
    return true;
}
