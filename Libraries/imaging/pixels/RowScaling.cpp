#include "imaging/pixels/RowScaling.h"

#include "imaging/pixels/RowExpansion.h"

#include <cstring>

namespace {

// Which source pixel of its span an output pixel takes: the first
// (max(0, ceil(i x sw / dw) - 1)) or the last (ceil((i + 1) x sw / dw) - 1).
enum class SpanPick { First, Last };

// Calls take(i, s) for output pixel i and its source pixel s. The
// accumulator holds how far the output has run ahead of the source in
// units of 1 / (sw x dw); the source advances while it exceeds dw. Picking
// the first pixel of a span takes before stepping, the last after.
template <SpanPick Pick, typename Take>
void WalkNearest(LONG sourceWidth, LONG destinationWidth, Take take)
{
    if (sourceWidth <= 0 || destinationWidth <= 0)
        return;
    long long accumulator = 0;
    LONG s = 0;
    auto step = [&] {
        accumulator += sourceWidth;
        while (accumulator > destinationWidth && s < sourceWidth - 1) {
            accumulator -= destinationWidth;
            ++s;
        }
    };
    for (LONG i = 0; i < destinationWidth; ++i) {
        if constexpr (Pick == SpanPick::Last)
            step();
        take(i, s);
        if constexpr (Pick == SpanPick::First)
            step();
    }
}

template <SIZE_T Bytes, SpanPick Pick = SpanPick::First>
void ScaleBytes(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth)
{
    WalkNearest<Pick>(sourceWidth, destinationWidth, [&](LONG i, LONG s) {
        std::memcpy(destination + Bytes * static_cast<SIZE_T>(i), source + Bytes * static_cast<SIZE_T>(s), Bytes);
    });
}

template <SpanPick Pick>
void ScaleNibbles(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth)
{
    if (destinationWidth > 0)
        std::memset(destination, 0, (static_cast<SIZE_T>(destinationWidth) + 1) / 2);
    WalkNearest<Pick>(sourceWidth, destinationWidth, [&](LONG i, LONG s) {
        const int value = (s & 1) ? source[s >> 1] & 0x0F : source[s >> 1] >> 4;
        destination[i >> 1] |= static_cast<BYTE>((i & 1) ? value : value << 4);
    });
}

} // namespace

void ScaleRowNearest1(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth)
{
    if (destinationWidth > 0)
        std::memset(destination, 0, (static_cast<SIZE_T>(destinationWidth) + 7) / 8);
    WalkNearest<SpanPick::First>(sourceWidth, destinationWidth, [&](LONG i, LONG s) {
        const int bit = (source[s >> 3] >> (7 - (s & 7))) & 1;
        destination[i >> 3] |= static_cast<BYTE>(bit << (7 - (i & 7)));
    });
}

void ScaleRowNearest4(const BYTE* s, LONG sw, BYTE* d, LONG dw) { ScaleNibbles<SpanPick::First>(s, sw, d, dw); }
void ScaleRowNearest8(const BYTE* s, LONG sw, BYTE* d, LONG dw) { ScaleBytes<1>(s, sw, d, dw); }
void ScaleRowNearest16(const BYTE* s, LONG sw, BYTE* d, LONG dw) { ScaleBytes<2>(s, sw, d, dw); }
void ScaleRowNearest24(const BYTE* s, LONG sw, BYTE* d, LONG dw) { ScaleBytes<3>(s, sw, d, dw); }
void ScaleRowNearest32(const BYTE* s, LONG sw, BYTE* d, LONG dw) { ScaleBytes<4>(s, sw, d, dw); }
void ScaleRowNearest64(const BYTE* s, LONG sw, BYTE* d, LONG dw) { ScaleBytes<8>(s, sw, d, dw); }

RowScaler NearestRowScaler(int bitCount)
{
    switch (bitCount) {
    case 1: return ScaleRowNearest1;
    case 4: return ScaleRowNearest4;
    case 8: return ScaleRowNearest8;
    case 16: return ScaleRowNearest16;
    case 24: return ScaleRowNearest24;
    case 32: return ScaleRowNearest32;
    case 64: return ScaleRowNearest64;
    default: return nullptr;
    }
}

void ScaleRow1Bit(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount)
{
    if (sourceCount <= 0 || destinationCount <= 0)
        return;
    std::memset(destination, 0, (static_cast<SIZE_T>(destinationCount) + 7) / 8);
    long long accumulator = 0;
    LONG emitted = 0;
    for (LONG s = 0; s < sourceCount && emitted < destinationCount; ++s) {
        accumulator += destinationCount;
        if (accumulator < sourceCount)
            continue;
        accumulator -= sourceCount;
        if ((source[s >> 3] >> (7 - (s & 7))) & 1)
            destination[emitted >> 3] |= static_cast<BYTE>(0x80 >> (emitted & 7));
        ++emitted;
    }
}

void ScaleRow4Bit(const BYTE* s, LONG sc, BYTE* d, LONG dc) { ScaleNibbles<SpanPick::Last>(s, sc, d, dc); }
void ScaleRow8(const BYTE* s, LONG sc, BYTE* d, LONG dc) { ScaleBytes<1, SpanPick::Last>(s, sc, d, dc); }
void ScaleRow16(const BYTE* s, LONG sc, BYTE* d, LONG dc) { ScaleBytes<2, SpanPick::Last>(s, sc, d, dc); }
void ScaleRow24(const BYTE* s, LONG sc, BYTE* d, LONG dc) { ScaleBytes<3, SpanPick::Last>(s, sc, d, dc); }
void ScaleRow32(const BYTE* s, LONG sc, BYTE* d, LONG dc) { ScaleBytes<4, SpanPick::Last>(s, sc, d, dc); }
void ScaleRow64(const BYTE* s, LONG sc, BYTE* d, LONG dc) { ScaleBytes<8, SpanPick::Last>(s, sc, d, dc); }

void ScaleRowRgb555To24(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount)
{
    WalkNearest<SpanPick::Last>(sourceCount, destinationCount, [&](LONG i, LONG s) {
        WORD pixel;
        std::memcpy(&pixel, source + 2 * static_cast<SIZE_T>(s), 2);
        ExpandRgb555To24(&pixel, destination + 3 * static_cast<SIZE_T>(i), 1);
    });
}

int ScaleRowByBitCount(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount, int bitCount)
{
    switch (bitCount) {
    case 1: ScaleRow1Bit(source, sourceCount, destination, destinationCount); return 1;
    case 4: ScaleRow4Bit(source, sourceCount, destination, destinationCount); return 1;
    case 8: ScaleRow8(source, sourceCount, destination, destinationCount); return 1;
    case 16: ScaleRow16(source, sourceCount, destination, destinationCount); return 1;
    case 24: ScaleRow24(source, sourceCount, destination, destinationCount); return 1;
    case 32: ScaleRow32(source, sourceCount, destination, destinationCount); return 1;
    default: return 0;
    }
}
