#include "ImagingUiTestSupport.h"
#include "framework/gdi/GdiObjects.h"
#include "imagingui/gdi/RotateBitmapQuarterTurns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

struct Section {
    Section(LONG w, LONG h, int bits, const RGBQUAD* table = nullptr, int colours = 0)
    {
        std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
        *header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
        if (table)
            std::copy(table, table + colours, reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER)));
        void* raw = nullptr;
        bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &raw, nullptr, 0);
        bytes = static_cast<BYTE*>(raw);
    }
    explicit Section(HBITMAP adopted) : bitmap(adopted)
    {
        DIBSECTION ds{};
        GetObjectW(bitmap, sizeof(ds), &ds);
        bytes = static_cast<BYTE*>(ds.dsBm.bmBits);
        header = ds.dsBmih;
    }
    ~Section() { DeleteObject(bitmap); }
    SIZE_T Stride() const { return (static_cast<SIZE_T>(header.biWidth) * header.biBitCount + 31) / 32 * 4; }
    HBITMAP bitmap;
    BYTE* bytes = nullptr;
    BITMAPINFOHEADER header{};
};

} // namespace

using RotateBitmapQuarterTurnsTest = FactoryTest;

TEST_F(RotateBitmapQuarterTurnsTest, PixelsMoveByTheTurn)
{
    const LONG w = 3, h = 2;
    for (int bits : {8, 16, 24, 32}) {
        for (int angle : {90, 270, -90, 180}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, " << angle);
            Section source(w, h, bits);
            const int bytes = bits / 8;
            const SIZE_T stride = (static_cast<SIZE_T>(w) * bits + 31) / 32 * 4;
            for (LONG i = 0; i < h; ++i)
                for (LONG j = 0; j < w * bytes; ++j)
                    source.bytes[stride * i + j] = static_cast<BYTE>(1 + i * 16 + j);
            Section turned(RotateBitmapQuarterTurns(source.bitmap, nullptr, angle));
            ASSERT_NE(turned.bitmap, nullptr);
            const bool quarter = angle != 180;
            EXPECT_EQ(turned.header.biWidth, quarter ? h : w);
            EXPECT_EQ(std::abs(turned.header.biHeight), quarter ? w : h);
            for (LONG i = 0; i < h; ++i)
                for (LONG j = 0; j < w; ++j) {
                    LONG column = w - 1 - j, row = h - 1 - i;  // the half turn
                    if (angle == 90)
                        column = i, row = w - 1 - j;
                    else if (quarter)
                        column = h - 1 - i, row = j;
                    const BYTE* in = source.bytes + stride * i + j * bytes;
                    const BYTE* out = turned.bytes + turned.Stride() * row + column * bytes;
                    for (int b = 0; b < bytes; ++b) {
                        const int expected = quarter && bits == 32 && b == 3 ? 0 : in[b];
                        ASSERT_EQ(out[b], expected) << "pixel " << j << "," << i << " byte " << b;
                    }
                }
        }
    }
}

TEST_F(RotateBitmapQuarterTurnsTest, ClockwiseOnScreenAndBitRowsHalfTurned)
{
    // Bottom-up: the picture's top-left pixel is in memory row 1.
    Section source(3, 2, 24);
    source.bytes[12] = 200;  // memory row 1 starts at 12 bytes
    Section turned(RotateBitmapQuarterTurns(source.bitmap, nullptr, 90));
    // Turned clockwise it is the top-right pixel: memory row 2, column 1.
    EXPECT_EQ(turned.bytes[turned.Stride() * 2 + 3], 200);

    const RGBQUAD two[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    Section bits(10, 1, 1, two, 2);
    bits.bytes[0] = 0x80;  // pixel 0
    Section half(RotateBitmapQuarterTurns(bits.bitmap, nullptr, 180));
    EXPECT_EQ(half.bytes[0], 0x00);
    EXPECT_EQ(half.bytes[1], 0x40) << "pixel 9 is the second bit of the second byte";
}

TEST_F(RotateBitmapQuarterTurnsTest, RefusedAnglesAndUnhandledDepths)
{
    Section source(4, 4, 24);
    for (int angle : {0, 45, 360})
        EXPECT_EQ(RotateBitmapQuarterTurns(source.bitmap, nullptr, angle), nullptr) << angle;
    EXPECT_EQ(RotateBitmapQuarterTurns(nullptr, nullptr, 90), nullptr);

    const RGBQUAD sixteen[16] = {};
    Section nibbles(4, 2, 4, sixteen, 16);
    std::fill(nibbles.bytes, nibbles.bytes + 8, BYTE{0x5A});
    Section made(RotateBitmapQuarterTurns(nibbles.bitmap, nullptr, 180));
    ASSERT_NE(made.bitmap, nullptr);
    EXPECT_EQ(made.bytes[0], 0) << "4-bit half turns are left as the section was made";
}
