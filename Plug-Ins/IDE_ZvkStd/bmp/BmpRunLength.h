#pragma once
// The run-length bits of 4- and 8-bit Windows bitmaps, expanded to one
// palette index a byte. The stream comes from the file, so every run, delta
// and literal is held against the row, the image and the data it has.
#include <cstddef>
#include <cstdint>
#include <vector>

// Fills `indices` (width x height, the first row the bottom one, as stored)
// from `bits`; pixels the stream skips stay 0. False when the stream runs
// past a row, the image or its data before its end-of-bitmap code.
bool ExpandBmpRunLength(const std::uint8_t* bits, std::size_t size, bool fourBit, std::uint32_t width,
                        std::uint32_t height, std::vector<std::uint8_t>& indices);
