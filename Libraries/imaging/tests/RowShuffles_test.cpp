// The shuffled row conversions against the plain definition of each, on rows
// narrow and wide (wide rows take the cache-bypassing stores), at aligned and
// unaligned destinations and with a tail shorter than one step.
#include "imaging/pixels/RowShuffles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Shuffle {
    const char* name;
    SIZE_T (*run)(const BYTE*, BYTE*, SIZE_T);
    int inBytes;
    int outBytes;
    BYTE (*expected)(const BYTE* source, SIZE_T pixel, int channel);
};

BYTE RGB24ToRGBA32(const BYTE* s, SIZE_T i, int c) { return c == 3 ? 0xFF : s[3 * i + c]; }
BYTE RGBA32ToRGB24(const BYTE* s, SIZE_T i, int c) { return s[4 * i + c]; }
BYTE Grey8ToRGB24(const BYTE* s, SIZE_T i, int) { return s[i]; }

const Shuffle kShuffles[] = {
    {"RGB24ToRGBA32", ShuffleRGB24ToRGBA32, 3, 4, RGB24ToRGBA32},
    {"RGBA32ToRGB24", ShuffleRGBA32ToRGB24, 4, 3, RGBA32ToRGB24},
    {"Grey8ToRGB24", ShuffleGrey8ToRGB24, 1, 3, Grey8ToRGB24},
};

TEST(RowShufflesTest, EveryRowWidthAndAlignmentGivesThePlainResult)
{
    for (const Shuffle& shuffle : kShuffles) {
        for (SIZE_T count : {SIZE_T{17}, SIZE_T{4096 + 5}}) {
            for (std::size_t misalign : {std::size_t{0}, std::size_t{1}}) {
                SCOPED_TRACE(std::string(shuffle.name) + " count " + std::to_string(count) + " misalign " +
                             std::to_string(misalign));
                std::vector<BYTE> source(count * shuffle.inBytes);
                for (std::size_t i = 0; i < source.size(); ++i)
                    source[i] = static_cast<BYTE>(i * 31 + i / 7);
                // 16 spare bytes in front so that the row can start aligned
                // or one byte past it; a guard byte after the row.
                std::vector<BYTE> storage(count * shuffle.outBytes + 32, 0xA5);
                BYTE* base = storage.data();
                while (reinterpret_cast<std::uintptr_t>(base) % 16 != 0)
                    ++base;
                BYTE* row = base + misalign;
                const SIZE_T done = shuffle.run(source.data(), row, count);
                ASSERT_LE(done, count);
                ASSERT_EQ(done % 16, 0u);
                for (SIZE_T i = 0; i < done; ++i)
                    for (int c = 0; c < shuffle.outBytes; ++c)
                        ASSERT_EQ(row[i * shuffle.outBytes + c], shuffle.expected(source.data(), i, c))
                            << "pixel " << i << " channel " << c;
                EXPECT_EQ(row[done * shuffle.outBytes], 0xA5) << "written past the pixels done";
            }
        }
    }
}

} // namespace
