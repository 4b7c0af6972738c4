#pragma once
// The inner loops of the byte resize (Grey8, RGB24, RGBA32) over the
// compact weight tables of BuildResampleWeights: one output line from a
// padded source line, and one output row as the weighted sum of rows. Each
// value is the sum of weight x sample, plus one half, shifted down
// kResampleWeightBits and held to 0 ... 255. The SSE4.1 and AVX2 paths give
// the same bytes as the plain ones; the overloads taking the widest
// instructions to use let tests run each.
#include "imaging/filters/resample/ResampleKernels.h"

#include <cstddef>
#include <cstdint>

// Bytes a padded line needs beyond its table.source.size() pixels, as the
// vector loads read a little past the last tap.
constexpr std::size_t kPaddedLineSlack = 16;

// The widest vector instructions a loop may use; the default is the best
// the processor has.
enum class ResampleVectors { None, Sse41, Avx2 };

// Copies `line` (`lineWidth` pixels of `channels` bytes, the table's source
// size) into padded order.
void PadByteLine(const BYTE* line, const ResampleWeightTable& table, int channels, BYTE* padded, LONG lineWidth);
// The same when the line was written in place, at pixel table.inside of
// `padded`: fills the pixels before and after it.
void FillPaddedMargins(const ResampleWeightTable& table, int channels, BYTE* padded, LONG lineWidth);

// Output pixels 0 ... table.start.size() - 1 of one line; `channels` is 1,
// 3 or 4.
void ResampleByteLine(const BYTE* padded, const ResampleWeightTable& table, int channels, BYTE* out);
void ResampleByteLine(const BYTE* padded, const ResampleWeightTable& table, int channels, BYTE* out,
                      ResampleVectors vectors);

// out[v] from rows[0 ... taps - 1][v] for v below `values`; `taps` is even
// (a table's used count serves).
void ResampleByteRows(const BYTE* const* rows, const int16_t* weights, int taps, std::size_t values, BYTE* out);
void ResampleByteRows(const BYTE* const* rows, const int16_t* weights, int taps, std::size_t values, BYTE* out,
                      ResampleVectors vectors);
