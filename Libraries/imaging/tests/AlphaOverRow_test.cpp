#include "imaging/composite/AlphaOverRow.h"
#include "imaging/composite/PixelCompositing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

TEST(AlphaOverRowTest, FourPixelStepsGiveTheBytesOfThePixelFormula)
{
    std::mt19937 random(5);
    const LONG count = 1027;  // not a multiple of four
    std::vector<BYTE> destination(4 * count), source(4 * count);
    for (LONG j = 0; j < count; ++j) {
        for (int k = 0; k < 4; ++k) {
            destination[4 * j + k] = static_cast<BYTE>(random());
            source[4 * j + k] = static_cast<BYTE>(random());
        }
        // Mostly opaque runs, with a translucent destination now and then.
        if (j % 37 != 5)
            destination[4 * j + 3] = 255;
        if (j % 11 == 0)
            source[4 * j + 3] = j % 2 ? 0 : 255;
    }
    std::vector<BYTE> expected = destination;
    for (LONG j = 0; j < count; ++j) {
        BYTE* d = &expected[4 * j];
        const BYTE* s = &source[4 * j];
        if (d[3] != 255) {
            BlendPixel8(d, s, 255, 4, kAlphaComposite);
            continue;
        }
        const float a = s[3] / 255.0f;
        for (int k = 0; k < 3; ++k)
            d[k] = static_cast<BYTE>(std::min(s[k] * a + d[k] * (1.0f - a), 255.0f));
    }
    for (bool avx2 : {false, true}) {
        std::vector<BYTE> result = destination;
        AlphaOverRowRGBA32(result.data(), source.data(), count, avx2 && __builtin_cpu_supports("avx2"));
        for (LONG j = 0; j < count; ++j)
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(result[4 * j + k], expected[4 * j + k]) << "pixel " << j << " channel " << k << " avx2 " << avx2;
    }
}
