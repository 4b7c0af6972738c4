#include "imaging/composite/PasteBuffer.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/pixels/ConvertDIBFormat.h"

#include <algorithm>
#include <cstring>

namespace {

// Pixels of 1 or 4 bits, most significant first in each byte.
void CopyPackedPixels(BYTE* d, LONG dFirst, const BYTE* s, LONG sFirst, LONG count, int bits)
{
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    for (LONG k = 0; k < count; ++k) {
        const LONG sj = sFirst + k, dj = dFirst + k;
        const int value = (s[sj / perByte] >> ((perByte - 1 - sj % perByte) * bits)) & mask;
        const int shift = (perByte - 1 - dj % perByte) * bits;
        BYTE& target = d[dj / perByte];
        target = static_cast<BYTE>((target & ~(mask << shift)) | (value << shift));
    }
}

} // namespace

void PasteRows(const CDIBPtr& destination, const CDIBPtr& source, const PastePlacement& placement)
{
    if (!destination || !source || destination->GetBitCount() != source->GetBitCount())
        return;
    const int bits = destination->GetBitCount();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64)
        return;
    const long long wd = destination->GetWidth(), hd = destination->GetHeight();
    const long long ws = source->GetWidth(), hs = source->GetHeight();
    const long long x = placement.x, y = placement.y;
    if (x >= wd || y >= hd || x + ws < 0 || y + hs < 0)
        return;
    const long long first = std::max(x, 0LL);
    const long long end = std::min(x + ws, wd);
    if (first >= end)
        return;
    const LONG count = static_cast<LONG>(end - first);
    const LONG sourceFirst = static_cast<LONG>(first - x);
    for (long long i = std::max(0LL, -y); i < hs && y + i < hd; ++i) {
        BYTE* d = destination->GetRow(static_cast<LONG>(hd - 1 - y - i));
        const BYTE* s = source->GetRow(static_cast<LONG>(hs - 1 - i));
        if (bits < 8) {
            CopyPackedPixels(d, static_cast<LONG>(first), s, sourceFirst, count, bits);
        } else {
            const SIZE_T bytesPerPixel = static_cast<SIZE_T>(bits / 8);
            std::memcpy(d + first * bytesPerPixel, s + sourceFirst * bytesPerPixel, count * bytesPerPixel);
        }
    }
}

void PasteBufferAt(const CDIBPtr& destination, const CDIBPtr& source, ULONGLONG point)
{
    if (!source)
        return;
    PastePlacement placement;
    placement.x = static_cast<LONG>(static_cast<DWORD>(point & 0xFFFFFFFFu));
    placement.y = static_cast<LONG>(static_cast<DWORD>(point >> 32));
    placement.right = placement.x + source->GetWidth();
    PasteRows(destination, source, placement);
}

CDIBPtr PasteBuffer(const CDIBPtr& destination, const CDIBPtr& source, const PastePlacement& placement)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory || !destination || !source)
        return CDIBPtr();
    CDIBPtr copy = factory->CopyDIB(destination);
    CDIBPtr converted = source;
    if (source->GetPixelFormat() != destination->GetPixelFormat())
        converted = ConvertDIBFormat(source, destination->GetPixelFormat());
    if (copy && converted)
        PasteRows(copy, converted, placement);
    return copy;
}
