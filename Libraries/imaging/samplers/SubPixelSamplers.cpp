#include "imaging/samplers/SubPixelSamplers.h"

#include "imaging/helpers/NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

LONG Clamp(LONG v, LONG last) { return std::clamp<LONG>(v, 0, last); }

// Truncated towards zero, as the cells of most kernels are.
LONG Truncate(double v) { return static_cast<LONG>(v); }

float RoundBy(float v, SampleRounding rounding)
{
    return rounding == SampleRounding::Floor ? std::floor(v) : RoundHalfEven(v);
}

// The cell of a per-channel position.
LONG CellOf(double v, SampleRounding rounding)
{
    if (rounding == SampleRounding::Floor)
        return static_cast<LONG>(std::floor(v));
    const double down = std::floor(v);
    const double rest = v - down;
    const bool up = rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0);
    return static_cast<LONG>(up ? down + 1.0 : down);
}

template <typename T>
T ToChannel(float v, SampleRounding rounding, float maximum)
{
    return static_cast<T>(std::clamp(RoundBy(v, rounding), 0.0f, maximum));
}

// Truncated, kept inside the channel range: positions just before the first
// pixel have a negative fraction and would reach past the ends otherwise.
template <typename T>
T Truncated(double v, double maximum)
{
    return static_cast<T>(std::clamp(v, 0.0, maximum));
}

template <int N>
void QuarterBilinear(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height, double x, double y)
{
    x = std::max(x, 0.0);
    y = std::max(y, 0.0);
    const LONG x0 = std::min(Truncate(x), width - 1);
    const LONG y0 = std::min(Truncate(y), height - 1);
    const int qx = std::min(static_cast<int>(4.0 * (x - x0)), 3);
    const int qy = std::min(static_cast<int>(4.0 * (y - y0)), 3);
    const BYTE* p = base + static_cast<SIZE_T>(y0) * stride + static_cast<SIZE_T>(x0) * N;
    const SIZE_T right = x0 < width - 1 ? N : 0;
    const SIZE_T below = y0 < height - 1 ? stride : 0;
    const int w00 = (4 - qx) * (4 - qy), w10 = qx * (4 - qy), w01 = (4 - qx) * qy, w11 = qx * qy;
    for (int c = 0; c < N; ++c)
        out[c] = static_cast<BYTE>((w00 * p[c] + w10 * p[right + c] + w01 * p[below + c] + w11 * p[below + right + c]) >> 4);
}

template <typename T, int N>
void Bilinear(T* out, const T* row, const T* rowBelow, LONG width, double x, double fy, double maximum)
{
    const LONG x0 = std::clamp<LONG>(Truncate(x), 0, width - 1);
    const double fx = x - x0;
    const LONG x1 = x0 + 1 < width ? x0 + 1 : x0;
    for (int c = 0; c < N; ++c) {
        const double top = row[x0 * N + c] * (1.0 - fx) + row[x1 * N + c] * fx;
        const double bottom = rowBelow[x0 * N + c] * (1.0 - fx) + rowBelow[x1 * N + c] * fx;
        out[c] = Truncated<T>(top * (1.0 - fy) + bottom * fy, maximum);
    }
}

// One position, 16 taps. `rowAt(tap, row)` gives the row used for tap row
// `tap` (0 ... 3), `row` already clamped to the image.
template <typename T, int N, typename RowAt>
bool Bicubic(T* out, RowAt rowAt, LONG width, LONG height, double x, double y, LONG y0, bool useBackground,
             const float* background, bool guard, SampleRounding rounding, float maximum)
{
    const LONG x0 = Truncate(x);
    float columnWeight[4];
    LONG column[4];
    bool columnOutside[4];
    for (int i = 0; i < 4; ++i) {
        const LONG c = x0 - 1 + i;
        columnOutside[i] = c < 0 || c >= width;
        columnWeight[i] = CubicWeight(static_cast<float>(x - (columnOutside[i] && !useBackground ? x0 : c)));
        column[i] = columnOutside[i] ? Clamp(x0, width - 1) : c;
    }
    float sum[N] = {};
    if (y0 > 0 && y0 < height - 4 && x0 > 0 && x0 < width - 4) {
        for (int j = 0; j < 4; ++j) {
            const LONG r = y0 - 1 + j;
            const float rowWeight = CubicWeight(static_cast<float>(y - r));
            const T* row = rowAt(j, r);
            if constexpr (N == 4) {
                if (guard)
                    for (int i = 0; i < 4; ++i)
                        if (row[column[i] * 4 + 3] == 0)
                            return false;
            }
            for (int i = 0; i < 4; ++i)
                for (int c = 0; c < N; ++c)
                    sum[c] += rowWeight * columnWeight[i] * row[column[i] * N + c];
        }
    } else {
        float weightSum = 0.0f;
        for (int j = 0; j < 4; ++j) {
            const LONG r = y0 - 1 + j;
            const bool rowOutside = r < 0 || r >= height;
            const LONG used = rowOutside && !useBackground ? Clamp(r, height - 1) : r;
            const float rowWeight = CubicWeight(static_cast<float>(y - used));
            const T* row = rowOutside && useBackground ? nullptr : rowAt(j, Clamp(used, height - 1));
            for (int i = 0; i < 4; ++i) {
                const float w = rowWeight * columnWeight[i];
                weightSum += w;
                const bool fromBackground = useBackground && (rowOutside || columnOutside[i]);
                for (int c = 0; c < N; ++c)
                    sum[c] += w * (fromBackground ? background[c] : static_cast<float>(row[column[i] * N + c]));
            }
        }
        if (weightSum != 0.0f)
            for (int c = 0; c < N; ++c)
                sum[c] /= weightSum;
    }
    for (int c = 0; c < N; ++c)
        out[c] = ToChannel<T>(sum[c], rounding, maximum);
    return true;
}

// Per-channel bicubic: position k feeds channel channelOf[k]; positions are
// stepped together through their taps.
template <typename T, int N, typename RowAt>
void PerChannelBicubic(T* out, RowAt rowAt, LONG width, LONG height, const SamplePoint* position, const int* channelOf,
                       const float* background, bool useBackground, SampleRounding rounding, float maximum)
{
    LONG cx[N], cy[N];
    float columnWeight[N][4];
    bool columnOutside[N][4];
    bool interior = true;
    for (int k = 0; k < N; ++k) {
        cx[k] = CellOf(position[k].x, rounding);
        cy[k] = CellOf(position[k].y, rounding);
        for (int i = 0; i < 4; ++i) {
            const LONG c = cx[k] - 1 + i;
            columnOutside[k][i] = c < 0 || c >= width;
            columnWeight[k][i] =
                CubicWeight(static_cast<float>(position[k].x - (columnOutside[k][i] && !useBackground ? cx[k] : c)));
        }
        interior = interior && cy[k] > 0 && cy[k] < height - 4 && cx[k] > 0 && cx[k] < width - 4;
    }
    float sum[N] = {}, weightSum[N] = {};
    for (int j = 0; j < 4; ++j) {
        bool rowOutside = false;
        for (int k = 0; k < N; ++k)
            rowOutside = rowOutside || cy[k] - 1 + j < 0 || cy[k] - 1 + j >= height;
        for (int i = 0; i < 4; ++i) {
            bool columnOut = false;
            for (int k = 0; k < N; ++k)
                columnOut = columnOut || columnOutside[k][i];
            for (int k = 0; k < N; ++k) {
                const LONG r = cy[k] - 1 + j;
                const LONG usedRow = rowOutside && !useBackground ? Clamp(r, height - 1) : r;
                const float w = CubicWeight(static_cast<float>(position[k].y - usedRow)) * columnWeight[k][i];
                weightSum[k] += w;
                if (!interior && useBackground && (rowOutside || columnOut)) {
                    sum[k] += w * background[k];
                    continue;
                }
                const LONG usedColumn = columnOut ? Clamp(cx[k], width - 1) : cx[k] - 1 + i;
                sum[k] += w * static_cast<float>(rowAt(Clamp(usedRow, height - 1))[usedColumn * N + channelOf[k]]);
            }
        }
    }
    for (int k = 0; k < N; ++k) {
        const float v = !interior && weightSum[k] != 0.0f ? sum[k] / weightSum[k] : sum[k];
        out[channelOf[k]] = ToChannel<T>(v, rounding, maximum);
    }
}

// Per-channel bilinear: each channel's own cell, blended in double
// precision and narrowed to single.
template <typename T, int N, typename RowAt>
void PerChannelBilinear(T* out, RowAt rowAt, LONG width, LONG height, const SamplePoint* position, const int* channelOf,
                        SampleRounding rounding, float maximum)
{
    for (int k = 0; k < N; ++k) {
        // A cell before the first row or column is read at the edge.
        const LONG cellX = CellOf(position[k].x, rounding), cellY = CellOf(position[k].y, rounding);
        const double fx = position[k].x - cellX, fy = position[k].y - cellY;
        const LONG x0 = Clamp(cellX, width - 1), y0 = Clamp(cellY, height - 1);
        const LONG x1 = Clamp(cellX + 1, width - 1), y1 = Clamp(cellY + 1, height - 1);
        const int c = channelOf[k];
        const T* top = rowAt(y0);
        const T* bottom = rowAt(y1);
        const double v = (top[x0 * N + c] * (1.0 - fx) + top[x1 * N + c] * fx) * (1.0 - fy) +
                         (bottom[x0 * N + c] * (1.0 - fx) + bottom[x1 * N + c] * fx) * fy;
        out[c] = ToChannel<T>(static_cast<float>(v), rounding, maximum);
    }
}

// RGB24 memory order is blue, green, red; a 0x00BBGGRR colour to it.
void ColourBytes(DWORD colour, float* bgr)
{
    bgr[0] = static_cast<float>((colour >> 16) & 0xFF);
    bgr[1] = static_cast<float>((colour >> 8) & 0xFF);
    bgr[2] = static_cast<float>(colour & 0xFF);
}

auto StrideRows(const BYTE* base, SIZE_T stride)
{
    return [=](LONG r) { return base + static_cast<SIZE_T>(r) * stride; };
}

} // namespace

float CubicWeight(float t)
{
    const float a = std::fabs(t);
    if (a < 1.0f)
        return 1.0f - 2.0f * a * a + a * a * a;
    if (a < 2.0f)
        return 4.0f - 8.0f * a + 5.0f * a * a - a * a * a;
    return 0.0f;
}

void SampleQuarterBilinearGrey8(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height, double x, double y)
{
    QuarterBilinear<1>(out, base, stride, width, height, x, y);
}

void SampleQuarterBilinearRGB24(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height, double x, double y)
{
    QuarterBilinear<3>(out, base, stride, width, height, x, y);
}

void SampleBilinearRGB24(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height, double x, double y)
{
    const LONG y0 = std::clamp<LONG>(Truncate(y), 0, height - 1);
    const LONG y1 = y0 + 1 < height ? y0 + 1 : y0;
    Bilinear<BYTE, 3>(out, base + static_cast<SIZE_T>(y0) * stride, base + static_cast<SIZE_T>(y1) * stride, width, x,
                      y - y0, 255.0);
}

void SampleBilinearRGBA32(BYTE* out, const BYTE* row, const BYTE* rowBelow, LONG width, double x, double y, LONG y0)
{
    Bilinear<BYTE, 4>(out, row, rowBelow, width, x, y - y0, 255.0);
}

void SampleBilinearRGB64(WORD* out, const WORD* row, const WORD* rowBelow, LONG width, double x, double y, LONG y0)
{
    Bilinear<WORD, 4>(out, row, rowBelow, width, x, y - y0, 65535.0);
}

void SampleBicubicGrey8(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height, double x, double y,
                        bool useBackground, BYTE background, SampleRounding rounding)
{
    const float bg = background;
    const auto rows = StrideRows(base, stride);
    Bicubic<BYTE, 1>(out, [&](int, LONG r) { return rows(r); }, width, height, x, y, Truncate(y), useBackground, &bg,
                     false, rounding, 255.0f);
}

void SampleBicubicRGB24(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height, double x, double y,
                        bool useBackground, DWORD background, SampleRounding rounding)
{
    float bg[3];
    ColourBytes(background, bg);
    const auto rows = StrideRows(base, stride);
    Bicubic<BYTE, 3>(out, [&](int, LONG r) { return rows(r); }, width, height, x, y, Truncate(y), useBackground, bg,
                     false, rounding, 255.0f);
}

bool SampleBicubicRGBA32(BYTE* out, const BYTE* const rows[4], LONG width, LONG height, double x, double y, LONG y0,
                         bool useBackground, DWORD background, bool transparencyGuard, SampleRounding rounding)
{
    float bg[4];
    for (int c = 0; c < 4; ++c)
        bg[c] = static_cast<float>((background >> (8 * c)) & 0xFF);
    return Bicubic<BYTE, 4>(out, [&](int tap, LONG) { return rows[tap]; }, width, height, x, y, y0, useBackground, bg,
                            transparencyGuard, rounding, 255.0f);
}

bool SampleBicubicRGB64(WORD* out, const WORD* const rows[4], LONG width, LONG height, double x, double y, LONG y0,
                        bool useBackground, ULONGLONG background, bool transparencyGuard, SampleRounding rounding)
{
    float bg[4];
    for (int c = 0; c < 4; ++c)
        bg[c] = static_cast<float>((background >> (16 * c)) & 0xFFFF);
    return Bicubic<WORD, 4>(out, [&](int tap, LONG) { return rows[tap]; }, width, height, x, y, y0, useBackground, bg,
                            transparencyGuard, rounding, 65535.0f);
}

void SampleBicubicPerChannelRGB24(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height,
                                  const SamplePoint& red, const SamplePoint& green, const SamplePoint& blue,
                                  bool useBackground, DWORD background, SampleRounding rounding)
{
    const SamplePoint positions[3] = {blue, green, red};
    const int channels[3] = {0, 1, 2};
    float bg[3];
    ColourBytes(background, bg);
    PerChannelBicubic<BYTE, 3>(out, StrideRows(base, stride), width, height, positions, channels, bg, useBackground,
                               rounding, 255.0f);
}

void SampleBicubicPerChannelRGB64(WORD* out, const WORD* const* rows, LONG width, LONG height, const SamplePoint& red,
                                  const SamplePoint& green, const SamplePoint& blue, bool useBackground,
                                  DWORD background, SampleRounding rounding)
{
    const SamplePoint positions[4] = {red, green, blue, green};
    const int channels[4] = {0, 1, 2, 3};
    const float bg[4] = {static_cast<float>((background & 0xFF) * 256), static_cast<float>(((background >> 8) & 0xFF) * 256),
                         static_cast<float>(((background >> 16) & 0xFF) * 256), 65535.0f};
    PerChannelBicubic<WORD, 4>(out, [&](LONG r) { return rows[r]; }, width, height, positions, channels, bg,
                               useBackground, rounding, 65535.0f);
}

void SampleBilinearPerChannelRGB24(BYTE* out, const BYTE* const* rows, LONG width, LONG height, const SamplePoint& red,
                                   const SamplePoint& green, const SamplePoint& blue, SampleRounding rounding)
{
    const SamplePoint positions[3] = {blue, green, red};
    const int channels[3] = {0, 1, 2};
    PerChannelBilinear<BYTE, 3>(out, [&](LONG r) { return rows[r]; }, width, height, positions, channels, rounding,
                                255.0f);
}

void SampleBilinearPerChannelRGB64(WORD* out, const WORD* const* rows, LONG width, LONG height, const SamplePoint& red,
                                   const SamplePoint& green, const SamplePoint& blue, SampleRounding rounding)
{
    const SamplePoint positions[4] = {red, green, blue, green};
    const int channels[4] = {0, 1, 2, 3};
    PerChannelBilinear<WORD, 4>(out, [&](LONG r) { return rows[r]; }, width, height, positions, channels, rounding,
                                65535.0f);
}
