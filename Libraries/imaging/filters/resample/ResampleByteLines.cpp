#include "imaging/filters/resample/ResampleByteLines.h"

#include <algorithm>
#include <cstring>

#include <immintrin.h>

namespace {

constexpr int32_t kHalf = 1 << (kResampleWeightBits - 1);

inline BYTE FinishValue(int32_t sum) { return static_cast<BYTE>(std::clamp((sum + kHalf) >> kResampleWeightBits, 0, 255)); }

template <int C>
void LinePlain(const BYTE* padded, const ResampleWeightTable& table, BYTE* out)
{
    const size_t taps = static_cast<size_t>(table.taps);
    for (size_t i = 0; i < table.start.size(); ++i) {
        const BYTE* p = padded + static_cast<size_t>(table.start[i]) * C;
        const int16_t* w = &table.weights[i * taps];
        int32_t sums[C] = {};
        for (size_t k = 0; k < static_cast<size_t>(table.used[i]); ++k)
            for (int c = 0; c < C; ++c)
                sums[c] += w[k] * p[k * C + c];
        for (int c = 0; c < C; ++c)
            out[i * C + c] = FinishValue(sums[c]);
    }
}

void RowsPlain(const BYTE* const* rows, const int16_t* weights, int taps, size_t from, size_t values, BYTE* out)
{
    for (size_t v = from; v < values; ++v) {
        int32_t sum = 0;
        for (int k = 0; k < taps; ++k)
            sum += weights[k] * rows[k][v];
        out[v] = FinishValue(sum);
    }
}

ResampleVectors BestVectors()
{
    static const ResampleVectors best = __builtin_cpu_supports("avx2")     ? ResampleVectors::Avx2
                                        : __builtin_cpu_supports("sse4.1") ? ResampleVectors::Sse41
                                                                           : ResampleVectors::None;
    return best;
}

__attribute__((target("sse4.1"))) inline __m128i PairWeight(const int16_t* w)
{
    int32_t pair;
    std::memcpy(&pair, w, sizeof pair);
    return _mm_set1_epi32(pair);
}

// (sums + half) >> kResampleWeightBits in each 32-bit lane.
__attribute__((target("sse4.1"))) inline __m128i Shifted(__m128i sums, __m128i half)
{
    return _mm_srai_epi32(_mm_add_epi32(sums, half), kResampleWeightBits);
}

// The same in each 32-bit lane of both halves.
__attribute__((target("avx2"))) inline __m256i Shifted(__m256i sums, __m256i half)
{
    return _mm256_srai_epi32(_mm256_add_epi32(sums, half), kResampleWeightBits);
}

__attribute__((target("sse4.1"))) inline __m128i Finish4(__m128i sums)
{
    const __m128i shifted = Shifted(sums, _mm_set1_epi32(kHalf));
    return _mm_packus_epi16(_mm_packs_epi32(shifted, shifted), _mm_setzero_si128());
}

// Colour pixels: two taps of all channels in one multiply-add, the pixels'
// bytes interleaved (a0 b0 a1 b1 ...) and widened by one shuffle; `first`
// picks pixels 0 and 1 of sixteen bytes, `second` pixels 2 and 3.
template <int C>
__attribute__((target("sse4.1"))) inline __m128i FirstPair()
{
    static_assert(C == 3 || C == 4);
    return C == 3 ? _mm_setr_epi8(0, -1, 3, -1, 1, -1, 4, -1, 2, -1, 5, -1, -1, -1, -1, -1)
                  : _mm_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
}

template <int C>
__attribute__((target("sse4.1"))) inline __m128i SecondPair()
{
    return C == 3 ? _mm_setr_epi8(6, -1, 9, -1, 7, -1, 10, -1, 8, -1, 11, -1, -1, -1, -1, -1)
                  : _mm_setr_epi8(8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1);
}

template <int C>
__attribute__((target("sse4.1"))) inline void PixelVector(const BYTE* p, const int16_t* w, int used, BYTE* out)
{
    const __m128i first = FirstPair<C>(), second = SecondPair<C>();
    __m128i sums = _mm_setzero_si128();
    int k = 0;
    for (; k + 4 <= used; k += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k * C));
        const __m128i weights = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + k));
        sums = _mm_add_epi32(sums, _mm_madd_epi16(_mm_shuffle_epi8(pixels, first), _mm_shuffle_epi32(weights, 0x00)));
        sums = _mm_add_epi32(sums, _mm_madd_epi16(_mm_shuffle_epi8(pixels, second), _mm_shuffle_epi32(weights, 0x55)));
    }
    if (k < used) {
        const __m128i pixels = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + k * C));
        sums = _mm_add_epi32(sums, _mm_madd_epi16(_mm_shuffle_epi8(pixels, first), PairWeight(w + k)));
    }
    const int32_t packed = _mm_cvtsi128_si32(Finish4(sums));
    std::memcpy(out, &packed, C);
}

template <int C>
__attribute__((target("sse4.1"))) void LineVector(const BYTE* padded, const ResampleWeightTable& table, BYTE* out)
{
    const size_t taps = static_cast<size_t>(table.taps);
    for (size_t i = 0; i < table.start.size(); ++i)
        PixelVector<C>(padded + static_cast<size_t>(table.start[i]) * C, &table.weights[i * taps], table.used[i],
                       out + i * C);
}

// Two output pixels a step, one in each 128-bit half, each half as
// PixelVector.
template <int C>
__attribute__((target("avx2"))) void LineVector256(const BYTE* padded, const ResampleWeightTable& table, BYTE* out)
{
    const __m256i first = _mm256_broadcastsi128_si256(FirstPair<C>());
    const __m256i second = _mm256_broadcastsi128_si256(SecondPair<C>());
    const __m256i half = _mm256_set1_epi32(kHalf);
    const size_t taps = static_cast<size_t>(table.taps), count = table.start.size();
    size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const BYTE* p = padded + static_cast<size_t>(table.start[i]) * C;
        const BYTE* q = padded + static_cast<size_t>(table.start[i + 1]) * C;
        const int16_t* w = &table.weights[i * taps];
        const int16_t* v = w + taps;
        // The other pixel's weights are 0 beyond its own count.
        const int used = std::max(table.used[i], table.used[i + 1]);
        __m256i sums = _mm256_setzero_si256();
        int k = 0;
        for (; k + 4 <= used; k += 4) {
            const __m256i pixels = _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + k * C)),
                                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k * C)));
            const __m256i weights = _mm256_set_m128i(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + k)),
                                                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + k)));
            sums = _mm256_add_epi32(sums, _mm256_madd_epi16(_mm256_shuffle_epi8(pixels, first),
                                                            _mm256_shuffle_epi32(weights, 0x00)));
            sums = _mm256_add_epi32(sums, _mm256_madd_epi16(_mm256_shuffle_epi8(pixels, second),
                                                            _mm256_shuffle_epi32(weights, 0x55)));
        }
        if (k < used) {
            const __m256i pixels = _mm256_set_m128i(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + k * C)),
                                                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + k * C)));
            const __m256i weights = _mm256_set_m128i(PairWeight(v + k), PairWeight(w + k));
            sums = _mm256_add_epi32(sums, _mm256_madd_epi16(_mm256_shuffle_epi8(pixels, first), weights));
        }
        const __m256i shifted = Shifted(sums, half);
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(shifted, shifted), _mm256_setzero_si256());
        const int32_t one = _mm256_cvtsi256_si32(bytes);
        const int32_t two = _mm_cvtsi128_si32(_mm256_extracti128_si256(bytes, 1));
        std::memcpy(out + i * C, &one, C);
        std::memcpy(out + (i + 1) * C, &two, C);
    }
    if (i < count)
        PixelVector<C>(padded + static_cast<size_t>(table.start[i]) * C, &table.weights[i * taps], table.used[i],
                       out + i * C);
}

// Grey: eight taps in one multiply-add, the rest added one by one.
__attribute__((target("sse4.1"))) void LineVectorGrey(const BYTE* padded, const ResampleWeightTable& table, BYTE* out)
{
    const int taps = table.taps;
    for (size_t i = 0; i < table.start.size(); ++i) {
        const BYTE* p = padded + table.start[i];
        const int16_t* w = &table.weights[i * static_cast<size_t>(taps)];
        const int used = table.used[i];
        __m128i sums = _mm_setzero_si128();
        int k = 0;
        for (; k + 8 <= used; k += 8) {
            const __m128i pixels = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + k)));
            sums = _mm_add_epi32(sums, _mm_madd_epi16(pixels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + k))));
        }
        sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0x4E));
        sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0xB1));
        int32_t sum = _mm_cvtsi128_si32(sums);
        for (; k < used; ++k)
            sum += w[k] * p[k];
        out[i] = FinishValue(sum);
    }
}

// Thirty-two values a step, two rows in one multiply-add; returns how many
// values it wrote. The unpacks and packs work within each 128-bit half, so
// the bytes come out in order.
__attribute__((target("avx2"))) size_t RowsVector256(const BYTE* const* rows, const int16_t* weights, int taps,
                                                     size_t values, BYTE* out)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi32(kHalf);
    size_t v = 0;
    for (; v + 32 <= values; v += 32) {
        __m256i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
        for (int k = 0; k < taps; k += 2) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + v));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k + 1] + v));
            int32_t pair;
            std::memcpy(&pair, weights + k, sizeof pair);
            const __m256i w = _mm256_set1_epi32(pair);
            const __m256i low = _mm256_unpacklo_epi8(a, b), high = _mm256_unpackhi_epi8(a, b);
            s0 = _mm256_add_epi32(s0, _mm256_madd_epi16(_mm256_unpacklo_epi8(low, zero), w));
            s1 = _mm256_add_epi32(s1, _mm256_madd_epi16(_mm256_unpackhi_epi8(low, zero), w));
            s2 = _mm256_add_epi32(s2, _mm256_madd_epi16(_mm256_unpacklo_epi8(high, zero), w));
            s3 = _mm256_add_epi32(s3, _mm256_madd_epi16(_mm256_unpackhi_epi8(high, zero), w));
        }
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(Shifted(s0, half), Shifted(s1, half)),
                                              _mm256_packs_epi32(Shifted(s2, half), Shifted(s3, half)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + v), bytes);
    }
    return v;
}

// Sixteen values a step from `from`, as RowsVector256; returns where it
// stopped.
__attribute__((target("sse4.1"))) size_t RowsVector(const BYTE* const* rows, const int16_t* weights, int taps,
                                                    size_t from, size_t values, BYTE* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi32(kHalf);
    size_t v = from;
    for (; v + 16 <= values; v += 16) {
        __m128i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
        for (int k = 0; k < taps; k += 2) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + v));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + v));
            const __m128i w = PairWeight(weights + k);
            const __m128i low = _mm_unpacklo_epi8(a, b), high = _mm_unpackhi_epi8(a, b);
            s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi8(low, zero), w));
            s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), w));
            s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), w));
            s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), w));
        }
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(Shifted(s0, half), Shifted(s1, half)),
                                              _mm_packs_epi32(Shifted(s2, half), Shifted(s3, half)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + v), bytes);
    }
    return v;
}

} // namespace

void PadByteLine(const BYTE* line, const ResampleWeightTable& table, int channels, BYTE* padded, LONG lineWidth)
{
    const size_t bytes = static_cast<size_t>(channels);
    std::memcpy(padded + static_cast<size_t>(table.inside) * bytes, line, static_cast<size_t>(lineWidth) * bytes);
    FillPaddedMargins(table, channels, padded, lineWidth);
}

void FillPaddedMargins(const ResampleWeightTable& table, int channels, BYTE* padded, LONG lineWidth)
{
    const size_t bytes = static_cast<size_t>(channels), count = table.source.size();
    const BYTE* line = padded + static_cast<size_t>(table.inside) * bytes;
    auto fill = [&](size_t from, size_t end) {
        for (size_t p = from; p < end; ++p)
            std::memcpy(padded + p * bytes, line + static_cast<size_t>(table.source[p]) * bytes, bytes);
    };
    fill(0, static_cast<size_t>(table.inside));
    fill(static_cast<size_t>(table.inside + lineWidth), count);
    std::memset(padded + count * bytes, 0, kPaddedLineSlack);
}

void ResampleByteLine(const BYTE* padded, const ResampleWeightTable& table, int channels, BYTE* out)
{
    ResampleByteLine(padded, table, channels, out, BestVectors());
}

void ResampleByteLine(const BYTE* padded, const ResampleWeightTable& table, int channels, BYTE* out,
                      ResampleVectors vectors)
{
    switch (vectors) {
    case ResampleVectors::None:
        return channels == 1 ? LinePlain<1>(padded, table, out)
               : channels == 3 ? LinePlain<3>(padded, table, out)
                               : LinePlain<4>(padded, table, out);
    case ResampleVectors::Sse41:
        return channels == 1 ? LineVectorGrey(padded, table, out)
               : channels == 3 ? LineVector<3>(padded, table, out)
                               : LineVector<4>(padded, table, out);
    case ResampleVectors::Avx2:
        return channels == 1 ? LineVectorGrey(padded, table, out)
               : channels == 3 ? LineVector256<3>(padded, table, out)
                               : LineVector256<4>(padded, table, out);
    }
}

void ResampleByteRows(const BYTE* const* rows, const int16_t* weights, int taps, size_t values, BYTE* out)
{
    ResampleByteRows(rows, weights, taps, values, out, BestVectors());
}

void ResampleByteRows(const BYTE* const* rows, const int16_t* weights, int taps, size_t values, BYTE* out,
                      ResampleVectors vectors)
{
    size_t done = vectors == ResampleVectors::Avx2 ? RowsVector256(rows, weights, taps, values, out) : 0;
    if (vectors != ResampleVectors::None)
        done = RowsVector(rows, weights, taps, done, values, out);
    RowsPlain(rows, weights, taps, done, values, out);
}
