#pragma once
// Sampling kernels of the geometric filters: each maps one fractional
// source position to one output pixel. Positions are in pixel units with
// pixel (i, j) at exactly x = i, y = j, j counting memory rows. Kernels keep
// no state; any number of threads call them at once.
//
// Where a value is rounded to a whole number the rounding is an argument,
// never the thread's floating-point mode: rotation and perspective round to
// nearest (ties to even), the lens and free-transform filters floor.
//
// Callers test a position before calling (rounded to the nearest pixel, so
// up to half a pixel outside counts as inside). Positions that fall before
// the first row or column are read from the edge: no kernel reads outside
// the rows it is given.
#include "platform/WinTypes.h"

enum class SampleRounding {
    Nearest,  // ties to even
    Floor,
};

struct SamplePoint {
    double x;
    double y;
};

// The cubic convolution weight with parameter -1; four taps sum to 1.
float CubicWeight(float t);

// Quarter-pixel bilinear in integer arithmetic: the fraction is cut to
// quarters and the blend truncated.
void SampleQuarterBilinearGrey8(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height, double x, double y);
void SampleQuarterBilinearRGB24(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height, double x, double y);

// Bilinear in double precision, truncated. On the last column or row the
// pixel blends with itself. The RGBA32 and RGB64 kernels take row y0 and the
// row below it (row y0 again on the last row).
void SampleBilinearRGB24(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height, double x, double y);
void SampleBilinearRGBA32(BYTE* out, const BYTE* row, const BYTE* rowBelow, LONG width, double x, double y, LONG y0);
void SampleBilinearRGB64(WORD* out, const WORD* row, const WORD* rowBelow, LONG width, double x, double y, LONG y0);

// Bicubic at one position. Taps outside the image take the background when
// `useBackground` is set, else the nearest edge row and the centre column;
// results are clamped to the channel range. Backgrounds: Grey8 a byte,
// RGB24 0x00BBGGRR, RGBA32 the pixel's four bytes in memory order (blue in
// the low byte), RGB64 the pixel (red in the low 16 bits).
void SampleBicubicGrey8(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height, double x, double y,
                        bool useBackground, BYTE background, SampleRounding rounding = SampleRounding::Nearest);
void SampleBicubicRGB24(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height, double x, double y,
                        bool useBackground, DWORD background, SampleRounding rounding = SampleRounding::Nearest);
// `rows` are rows y0 - 1 ... y0 + 2, each clamped by the caller to the
// image. With `transparencyGuard`, false (nothing written) when an interior
// position has a fully transparent tap; the caller then takes the nearest
// pixel.
bool SampleBicubicRGBA32(BYTE* out, const BYTE* const rows[4], LONG width, LONG height, double x, double y, LONG y0,
                         bool useBackground, DWORD background, bool transparencyGuard,
                         SampleRounding rounding = SampleRounding::Nearest);
bool SampleBicubicRGB64(WORD* out, const WORD* const rows[4], LONG width, LONG height, double x, double y, LONG y0,
                        bool useBackground, ULONGLONG background, bool transparencyGuard,
                        SampleRounding rounding = SampleRounding::Nearest);

// Each colour channel at its own position (chromatic aberration); alpha at
// the green position. Backgrounds are 0x00BBGGRR; a background tap counts
// as opaque. `rows` are pointers to every row of the image.
void SampleBicubicPerChannelRGB24(BYTE* out, const BYTE* base, SIZE_T stride, LONG width, LONG height,
                                  const SamplePoint& red, const SamplePoint& green, const SamplePoint& blue,
                                  bool useBackground, DWORD background, SampleRounding rounding = SampleRounding::Floor);
void SampleBicubicPerChannelRGB64(WORD* out, const WORD* const* rows, LONG width, LONG height, const SamplePoint& red,
                                  const SamplePoint& green, const SamplePoint& blue, bool useBackground,
                                  DWORD background, SampleRounding rounding = SampleRounding::Floor);
void SampleBilinearPerChannelRGB24(BYTE* out, const BYTE* const* rows, LONG width, LONG height, const SamplePoint& red,
                                   const SamplePoint& green, const SamplePoint& blue,
                                   SampleRounding rounding = SampleRounding::Floor);
void SampleBilinearPerChannelRGB64(WORD* out, const WORD* const* rows, LONG width, LONG height, const SamplePoint& red,
                                   const SamplePoint& green, const SamplePoint& blue,
                                   SampleRounding rounding = SampleRounding::Floor);
