#pragma once
// The inner loops of the byte resize (Grey8, RGB24, RGBA32) over the
// compact weight tables of BuildResampleWeights: one output line from a
// padded source line, and one output row as the weighted sum of rows. Each
// value is the sum of weight x sample, plus one half, shifted down
// kResampleWeightBits and held to 0 ... 255. The SSE4.1 paths give the same
// bytes as the plain ones; the `allowVector` overloads let tests run both.
#include "imaging/filters/resample/ResampleKernels.h"

#include <cstddef>
#include <cstdint>

// Bytes a padded line needs beyond its table.source.size() pixels, as the
// vector loads read a little past the last tap.
constexpr std::size_t kPaddedLineSlack = 16;

// Copies `line` (`channels` bytes a pixel) into padded order.
void PadByteLine(const BYTE* line, const ResampleWeightTable& table, int channels, BYTE* padded);

// Output pixels 0 ... table.start.size() - 1 of one line.
void ResampleByteLine(const BYTE* padded, const ResampleWeightTable& table, int channels, BYTE* out);
void ResampleByteLine(const BYTE* padded, const ResampleWeightTable& table, int channels, BYTE* out,
                      bool allowVector);

// out[v] from rows[0 ... taps - 1][v] for v below `values`; `taps` is even.
void ResampleByteRows(const BYTE* const* rows, const int16_t* weights, int taps, std::size_t values, BYTE* out);
void ResampleByteRows(const BYTE* const* rows, const int16_t* weights, int taps, std::size_t values, BYTE* out,
                      bool allowVector);
