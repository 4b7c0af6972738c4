#include "imaging/buffer/DIB.h"

#include "common/io/BinaryArchive.h"
#include "imaging/tests/DibTestSupport.h"

#include <sys/mman.h>

#include <cstring>
#include <vector>

using DIBTest = DibFactoryTest;

TEST_F(DIBTest, RowLengthsPaddingAndCompressionFollowTheBitCount)
{
    struct Case {
        LONG width;
        int bits;
        SIZE_T stride;
        bool padded;
        DWORD compression;
    };
    const Case cases[] = {
        {3, 32, 16, false, BI_ALIGNED32}, {1000, 32, 4000, false, BI_ALIGNED32}, {5, 24, 16, false, BI_RGB},
        {6, 24, 20, false, BI_RGB},       {3, 64, 24, false, BI_DEEPCOLOR},      {3, 48, 20, false, BI_DEEPCOLOR},
        {9, 1, 4, false, BI_RGB},         {9, 4, 8, false, BI_RGB},              {3, 16, 8, false, BI_RGB},
    };
    for (const Case& c : cases) {
        CDIBPtr dib = factory->GetDIB(c.width, -7, c.bits, 0, nullptr, nullptr, false, 0);
        ASSERT_TRUE(dib) << c.width << " x " << c.bits;
        EXPECT_EQ(dib->GetStride(), c.stride) << c.width << " x " << c.bits;
        EXPECT_EQ(dib->GetHeader()->biCompression, c.compression) << c.width << " x " << c.bits;
        EXPECT_EQ(dib->GetImageBytes(), c.stride * 7);
        EXPECT_EQ(dib->GetPackedImageBytes(), GetWindowsStride(c.width, c.bits) * 7);
        EXPECT_EQ(dib->GetHeight(), 7);
        EXPECT_EQ(dib->GetHeader()->biHeight, -7) << "the sign stays in the header";
    }
    CDIBPtr narrow = factory->GetDIB(3, 2, 32, 0, nullptr, nullptr, false, 0);
    EXPECT_TRUE(narrow->AreRowsPadded());
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(narrow->GetRow(1)) % 16, 0u);
    EXPECT_FALSE(factory->GetDIB(1000, 2, 32, 0, nullptr, nullptr, false, 0)->AreRowsPadded());
    CDIBPtr grey16 = factory->GetDIB(3, 2, 64, 0, nullptr, nullptr, true, 0);
    EXPECT_EQ(grey16->GetHeader()->biCompression, BI_DEEPCOLOR) << "the later rule wins";
}

TEST_F(DIBTest, PixelFormatCodesOfHeaders)
{
    struct Header {
        BITMAPINFOHEADER h{};
        RGBQUAD table[256]{};
    };
    auto make = [](WORD bits, DWORD compression, DWORD used) {
        Header x;
        x.h.biSize = 40;
        x.h.biBitCount = bits;
        x.h.biCompression = compression;
        x.h.biClrUsed = used;
        for (int i = 0; i < 256; ++i)
            x.table[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
        return x;
    };
    Header grey8 = make(8, BI_RGB, 0);
    Header almostGrey = make(8, BI_RGB, 0);
    almostGrey.table[200].rgbRed = 1;
    Header twoGrey = make(8, BI_RGB, 2);
    twoGrey.table[5].rgbRed = 99;  // beyond the counted entries
    struct Case {
        const Header* header;
        int code;
    };
    const Header grey16 = make(24, BI_GREY16, 0), rgb555 = make(16, BI_RGB, 0), rgb24 = make(24, BI_RGB, 0),
                 rgb48 = make(48, BI_DEEPCOLOR, 0), rgb64 = make(64, BI_DEEPCOLOR, 0), two = make(2, BI_RGB, 0),
                 rgba = make(32, BI_ALIGNED32, 0), grey1 = make(1, BI_RGB, 0);
    const Case cases[] = {{&grey16, 0x50}, {&rgb555, 0x25}, {&grey8, 0x48}, {&almostGrey, 0x88}, {&twoGrey, 0x48},
                          {&rgb24, 0x28},  {&rgb48, 0},     {&rgb64, 0x30}, {&two, 0},           {&rgba, 0x128},
                          {&grey1, 0x41}};
    for (const Case& c : cases)
        EXPECT_EQ(GetDIBPixelFormat(&c.header->h), c.code) << c.header->h.biBitCount;
    Header many = make(8, BI_RGB, 300);
    EXPECT_EQ(GetDIBPaletteSize(&many.h), 256);
    EXPECT_EQ(GetDIBPaletteSize(&rgb24.h), 0);
    EXPECT_EQ(GetDIBPixelFormat(nullptr), 0);
}

TEST_F(DIBTest, TablesWithoutAGivenOneAreGreyRamps)
{
    CDIBPtr grey8 = factory->GetDIB(4, 4, 8, 0, nullptr, nullptr, false, 0);
    ASSERT_EQ(grey8->GetColorCount(), 256);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(grey8->GetColorTable()[i].rgbRed, i);
    CDIBPtr grey1 = factory->GetDIB(4, 4, 1, 0, nullptr, nullptr, false, 0);
    EXPECT_EQ(grey1->GetColorTable()[0].rgbGreen, 0);
    EXPECT_EQ(grey1->GetColorTable()[1].rgbGreen, 255);
    EXPECT_EQ(grey1->GetPixelFormat(), PixelFormatGrey1);
    EXPECT_TRUE(grey1->IsGrey());
    EXPECT_EQ(grey1->GetChannelCount(), 1);
    EXPECT_EQ(factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0)->GetColorTable(), nullptr);
}

TEST_F(DIBTest, PixelsAreReadInPictureCoordinates)
{
    CDIBPtr rgb = factory->GetDIB(2, 3, 24, 0, nullptr, nullptr, false, 0);
    FillPattern(rgb);
    const BYTE top[3] = {1, 2, 3};
    rgb->SetPixel24(0, 0, top);
    EXPECT_EQ(std::memcmp(rgb->GetRow(2), top, 3), 0) << "y = 0 is the last memory row";
    BYTE out[4] = {9, 9, 9, 9};
    rgb->GetPixel(0, 0, out);
    EXPECT_EQ(std::memcmp(out, top, 3), 0);
    rgb->GetPixel(2, 0, out);
    EXPECT_EQ(out[0] + out[1] + out[2], 0) << "outside the picture reads black";
    rgb->GetPixelRGBA(1, 1, out);
    EXPECT_EQ(out[3], 255);

    CDIBPtr deep = factory->GetDIB(1, 1, 64, 0, nullptr, nullptr, false, 0);
    const WORD words[4] = {0x1234, 0x5678, 0x9ABC, 0xDEF0};
    std::memcpy(deep->GetRow(0), words, 8);
    deep->GetPixelRGBA(0, 0, out);
    EXPECT_EQ(out[0], 0x9A);
    EXPECT_EQ(out[1], 0x56);
    EXPECT_EQ(out[2], 0x12);
    EXPECT_EQ(out[3], 0xDE);

    CDIBPtr rgb555 = factory->GetDIB(1, 1, 16, 0, nullptr, nullptr, false, 0);
    const WORD pixel = (31 << 10) | (1 << 5) | 2;
    std::memcpy(rgb555->GetRow(0), &pixel, 2);
    rgb555->GetPixel(0, 0, out);
    EXPECT_EQ(out[0], 16);
    EXPECT_EQ(out[1], 8);
    EXPECT_EQ(out[2], 248);

    // An index beyond a short table reads black instead of memory past it.
    const RGBQUAD two[2] = {{10, 10, 10, 0}, {20, 20, 20, 0}};
    CDIBPtr indexed = factory->GetDIB(1, 1, 8, 2, two, nullptr, false, 0);
    indexed->GetRow(0)[0] = 200;
    indexed->GetPixel(0, 0, out);
    EXPECT_EQ(out[0] + out[1] + out[2], 0);
    EXPECT_EQ(indexed->GetRow(-1), nullptr);
    EXPECT_EQ(indexed->GetRow(1), nullptr);
}

TEST_F(DIBTest, PackedCopiesDropThePadding)
{
    CDIBPtr dib = factory->GetDIB(3, 2, 32, 0, nullptr, nullptr, false, 0);
    FillPattern(dib);
    std::unique_ptr<BYTE[]> packed(dib->CopyPixelsPacked());
    ASSERT_TRUE(packed);
    EXPECT_EQ(std::memcmp(packed.get(), dib->GetRow(0), 12), 0);
    EXPECT_EQ(std::memcmp(packed.get() + 12, dib->GetRow(1), 12), 0);
    EXPECT_FALSE(dib->CopyRowsPacked(nullptr));
}

// Rows more than 4 GiB into a buffer: the row address must not wrap. The
// memory is only reserved, never touched.
TEST_F(DIBTest, RowAddressesBeyondFourGiB)
{
    const LONG width = 65536, height = 30000;  // 196608-byte rows, 5.9 GB
    const SIZE_T bytes = static_cast<SIZE_T>(width) * 3 * height;
    void* reserved = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);
    {
        CDIBPtr dib = factory->GetDIB(width, height, 24, 0, nullptr, static_cast<BYTE*>(reserved), false, 0);
        ASSERT_TRUE(dib);
        dib->Disown();  // the test unmaps it
        EXPECT_EQ(dib->GetImageBytes(), bytes);
        EXPECT_EQ(static_cast<SIZE_T>(dib->GetRow(height - 1) - dib->GetRow(0)), static_cast<SIZE_T>(height - 1) * width * 3);
    }
    munmap(reserved, bytes);
}

TEST_F(DIBTest, TiledStorageSplitsRowsIntoBlocksOfAtMostFourMiB)
{
    SetDibBlockLimitForTests(CDIB::kTileBytes);
    factory->SetAllowTiledFallback(true);
    CDIBPtr tiled = factory->GetDIB(1001, 1200, 64, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(tiled);
    ASSERT_TRUE(tiled->IsTiled());
    EXPECT_EQ(tiled->GetPixels(), nullptr);
    EXPECT_EQ(tiled->GetStride(), 8016u);
    ASSERT_EQ(tiled->GetTiles().size(), 3u);
    EXPECT_EQ(tiled->GetTiles()[0].rows, 523);
    EXPECT_EQ(tiled->GetTiles()[1].rows, 523);
    EXPECT_EQ(tiled->GetTiles()[2].rows, 154);
    EXPECT_EQ(tiled->GetRow(1046), tiled->GetTiles()[2].block);
    EXPECT_EQ(tiled->GetRow(1045), tiled->GetTiles()[1].block + 522 * 8016);

    // A 24-bit request never falls back; without the permission nothing does.
    EXPECT_FALSE(factory->GetDIB(2000, 2000, 24, 0, nullptr, nullptr, false, 0));
    factory->SetAllowTiledFallback(false);
    EXPECT_FALSE(factory->GetDIB(1001, 1200, 64, 0, nullptr, nullptr, false, 0));
    EXPECT_TRUE(factory->HasAllocationFailed());
}
