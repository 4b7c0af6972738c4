#include "imaging/pixels/RowScaling.h"

#include <cstring>

namespace {

// Calls take(i, s) for output pixel i and its source pixel s. After pixel i
// the accumulator holds (i + 1) x sw - s x dw; moving on while it exceeds dw
// leaves s = ceil((i + 1) x sw / dw) - 1 for the next pixel.
template <typename Take>
void WalkNearest(LONG sourceWidth, LONG destinationWidth, Take take)
{
    if (sourceWidth <= 0 || destinationWidth <= 0)
        return;
    long long accumulator = 0;
    LONG s = 0;
    for (LONG i = 0; i < destinationWidth; ++i) {
        take(i, s);
        accumulator += sourceWidth;
        while (accumulator > destinationWidth && s < sourceWidth - 1) {
            // Each step of the source takes one destination width off.
            accumulator -= destinationWidth;
            ++s;
        }
    }
}

template <SIZE_T Bytes>
void ScaleBytes(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth)
{
    WalkNearest(sourceWidth, destinationWidth, [&](LONG i, LONG s) {
        std::memcpy(destination + Bytes * static_cast<SIZE_T>(i), source + Bytes * static_cast<SIZE_T>(s), Bytes);
    });
}

} // namespace

void ScaleRowNearest1(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth)
{
    if (destinationWidth > 0)
        std::memset(destination, 0, (static_cast<SIZE_T>(destinationWidth) + 7) / 8);
    WalkNearest(sourceWidth, destinationWidth, [&](LONG i, LONG s) {
        const int bit = (source[s >> 3] >> (7 - (s & 7))) & 1;
        destination[i >> 3] |= static_cast<BYTE>(bit << (7 - (i & 7)));
    });
}

void ScaleRowNearest4(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth)
{
    if (destinationWidth > 0)
        std::memset(destination, 0, (static_cast<SIZE_T>(destinationWidth) + 1) / 2);
    WalkNearest(sourceWidth, destinationWidth, [&](LONG i, LONG s) {
        const int value = (s & 1) ? source[s >> 1] & 0x0F : source[s >> 1] >> 4;
        destination[i >> 1] |= static_cast<BYTE>((i & 1) ? value : value << 4);
    });
}

void ScaleRowNearest8(const BYTE* s, LONG sw, BYTE* d, LONG dw) { ScaleBytes<1>(s, sw, d, dw); }
void ScaleRowNearest16(const BYTE* s, LONG sw, BYTE* d, LONG dw) { ScaleBytes<2>(s, sw, d, dw); }
void ScaleRowNearest24(const BYTE* s, LONG sw, BYTE* d, LONG dw) { ScaleBytes<3>(s, sw, d, dw); }
void ScaleRowNearest32(const BYTE* s, LONG sw, BYTE* d, LONG dw) { ScaleBytes<4>(s, sw, d, dw); }
void ScaleRowNearest64(const BYTE* s, LONG sw, BYTE* d, LONG dw) { ScaleBytes<8>(s, sw, d, dw); }
