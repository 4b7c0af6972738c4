#include "imaging/pixels/RowShuffles.h"

#include <immintrin.h>

#include <cstdint>

namespace {

// Rows of wide images belong to images far larger than the caches, written
// once and read much later: stores that bypass the cache save reading each
// destination line before it is written. Narrow rows (thumbnails, views)
// are read again at once and stay in the cache. The bypassing stores need
// 16-byte aligned addresses; unaligned rows take ordinary stores.
constexpr SIZE_T kStreamingRowBytes = 8192;

bool ShouldStream(const BYTE* destination, SIZE_T rowBytes)
{
    return rowBytes >= kStreamingRowBytes && (reinterpret_cast<std::uintptr_t>(destination) & 15) == 0;
}

__attribute__((target("ssse3"))) inline void Store(BYTE* p, __m128i v, bool stream)
{
    if (stream)
        _mm_stream_si128(reinterpret_cast<__m128i*>(p), v);
    else
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

bool HasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

__attribute__((target("ssse3"))) SIZE_T RGB24ToRGBA32(const BYTE* s, BYTE* d, SIZE_T count)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const bool stream = ShouldStream(d, 4 * count);
    SIZE_T i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i + 32));
        const __m128i pixels[4] = {a, _mm_alignr_epi8(b, a, 12), _mm_alignr_epi8(c, b, 8), _mm_srli_si128(c, 4)};
        for (int k = 0; k < 4; ++k)
            Store(d + 4 * i + 16 * k, _mm_or_si128(_mm_shuffle_epi8(pixels[k], spread), alpha), stream);
    }
    if (stream)
        _mm_sfence();
    return i;
}

__attribute__((target("ssse3"))) SIZE_T RGBA32ToRGB24(const BYTE* s, BYTE* d, SIZE_T count)
{
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const bool stream = ShouldStream(d, 3 * count);
    SIZE_T i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i q[4];
        for (int k = 0; k < 4; ++k)
            q[k] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i + 16 * k)), pack);
        BYTE* out = d + 3 * i;
        Store(out, _mm_or_si128(q[0], _mm_slli_si128(q[1], 12)), stream);
        Store(out + 16, _mm_or_si128(_mm_srli_si128(q[1], 4), _mm_slli_si128(q[2], 8)), stream);
        Store(out + 32, _mm_or_si128(_mm_srli_si128(q[2], 8), _mm_slli_si128(q[3], 4)), stream);
    }
    if (stream)
        _mm_sfence();
    return i;
}

__attribute__((target("ssse3"))) SIZE_T Grey8ToRGB24(const BYTE* s, BYTE* d, SIZE_T count)
{
    const __m128i first = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i second = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i third = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    const bool stream = ShouldStream(d, 3 * count);
    SIZE_T i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        BYTE* out = d + 3 * i;
        Store(out, _mm_shuffle_epi8(g, first), stream);
        Store(out + 16, _mm_shuffle_epi8(g, second), stream);
        Store(out + 32, _mm_shuffle_epi8(g, third), stream);
    }
    if (stream)
        _mm_sfence();
    return i;
}

} // namespace

SIZE_T ShuffleRGB24ToRGBA32(const BYTE* source, BYTE* destination, SIZE_T count)
{
    return HasSsse3() ? RGB24ToRGBA32(source, destination, count) : 0;
}

SIZE_T ShuffleRGBA32ToRGB24(const BYTE* source, BYTE* destination, SIZE_T count)
{
    return HasSsse3() ? RGBA32ToRGB24(source, destination, count) : 0;
}

SIZE_T ShuffleGrey8ToRGB24(const BYTE* source, BYTE* destination, SIZE_T count)
{
    return HasSsse3() ? Grey8ToRGB24(source, destination, count) : 0;
}
