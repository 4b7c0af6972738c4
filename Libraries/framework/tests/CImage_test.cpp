// Images held as DIB sections: loaded from streams over global memory,
// bottom-up with a negative pitch, drawn with their transparency, saved and
// read back.
#include "framework/gdi/DeviceContext.h"
#include "framework/gdiplus/CImage.h"
#include "globalmem/GlobalMemory.h"
#include "testing/ScopedTempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CImage, LoadsFromAStreamBottomUpAndDrawsItsTransparency)
{
    TestApplication();
    // A 3 by 2 picture with a half-transparent pixel, written as PNG.
    CImage source;
    ASSERT_TRUE(source.Create(3, 2, 32, CImage::createAlphaChannel));
    EXPECT_EQ(-12, source.GetPitch());
    auto* top = static_cast<BYTE*>(source.GetPixelAddress(0, 0));
    const BYTE opaqueRed[4] = {0, 0, 255, 255}, halfBlue[4] = {255, 0, 0, 128};
    std::memcpy(top, opaqueRed, 4);
    std::memcpy(static_cast<BYTE*>(source.GetPixelAddress(2, 1)), halfBlue, 4);
    IStream* stream = nullptr;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &stream));
    ASSERT_EQ(S_OK, source.Save(stream, Gdiplus::ImageFormatPNG));

    // Read back from the block under the stream, through a second stream
    // that does not own it.
    HGLOBAL block = nullptr;
    ASSERT_EQ(S_OK, GetHGlobalFromStream(stream, &block));
    IStream* reader = nullptr;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(block, FALSE, &reader));
    CImage image;
    ASSERT_EQ(S_OK, image.Load(reader));
    reader->Release();
    stream->Release();
    ASSERT_FALSE(image.IsNull());
    EXPECT_EQ(3, image.GetWidth());
    EXPECT_EQ(32, image.GetBPP());
    EXPECT_TRUE(image.HasAlphaChannel());
    // The top row is the last in memory; alpha stays straight.
    EXPECT_EQ(image.GetBits(), image.GetPixelAddress(0, 0));
    EXPECT_EQ(0, std::memcmp(image.GetPixelAddress(0, 0), opaqueRed, 4));
    EXPECT_EQ(0, std::memcmp(image.GetPixelAddress(2, 1), halfBlue, 4));

    // Drawn over white: the half-transparent blue is blended, not copied.
    CImage target;
    ASSERT_TRUE(target.Create(3, 2, 24));
    HDC dc = target.GetDC();
    RECT all{0, 0, 3, 2};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(image.Draw(dc, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 0, 0));
    const COLORREF blended = GetPixel(dc, 2, 1);
    EXPECT_NEAR(GetRValue(blended), 127, 3);
    EXPECT_EQ(255, GetBValue(blended));
    target.ReleaseDC();

    // Through a file, the type taken from its extension; 24 bits without
    // transparency, the same pixels.
    testing_support::ScopedTempDir folder;
    const std::wstring path = (folder.Path() / "picture.bmp").wstring();
    CImage opaque;
    ASSERT_TRUE(opaque.Create(4, 3, 24));
    static_cast<BYTE*>(opaque.GetPixelAddress(3, 2))[1] = 200; // green of the bottom-right pixel
    ASSERT_EQ(S_OK, opaque.Save(path.c_str()));
    CImage reread;
    ASSERT_EQ(S_OK, reread.Load(path.c_str()));
    EXPECT_EQ(24, reread.GetBPP());
    EXPECT_FALSE(reread.HasAlphaChannel());
    EXPECT_EQ(200, static_cast<const BYTE*>(reread.GetPixelAddress(3, 2))[1]);
    EXPECT_EQ(E_FAIL, opaque.Save((folder.Path() / "picture.xyz").wstring().c_str()));

    // Nothing there, or not an image: E_FAIL and an empty image.
    EXPECT_EQ(E_FAIL, image.Load(L"/nonexistent/picture.png"));
    EXPECT_TRUE(image.IsNull());
    HGLOBAL junk = GlobalAlloc(GMEM_MOVEABLE, 16);
    std::memset(GlobalLock(junk), 0x5A, 16);
    GlobalUnlock(junk);
    IStream* junkStream = nullptr;
    CreateStreamOnHGlobal(junk, TRUE, &junkStream);
    EXPECT_EQ(E_FAIL, image.Load(junkStream));
    junkStream->Release();
}

TEST(CImage, StreamsSeekWithinTheirLengthAndGrowWhenWritten)
{
    IStream* stream = nullptr;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &stream));
    ULONG done = 0;
    ASSERT_EQ(S_OK, stream->Write("abcdef", 6, &done));
    ULONGLONG position = 0;
    EXPECT_EQ(S_OK, stream->Seek(-2, STREAM_SEEK_END, &position));
    EXPECT_EQ(4u, position);
    char buffer[8] = {};
    EXPECT_EQ(S_FALSE, stream->Read(buffer, 8, &done)); // short read at the end
    EXPECT_EQ(2u, done);
    EXPECT_STREQ("ef", buffer);
    EXPECT_EQ(STG_E_INVALIDFUNCTION, stream->Seek(-7, STREAM_SEEK_CUR, &position));
    EXPECT_EQ(S_OK, stream->Seek(10, STREAM_SEEK_SET, &position)); // past the end is allowed
    EXPECT_EQ(S_OK, stream->Write("z", 1, &done));
    ULONGLONG size = 0;
    stream->GetSize(&size);
    EXPECT_EQ(11u, size);
    stream->Release();
    EXPECT_EQ(E_INVALIDARG, CreateStreamOnHGlobal(nullptr, TRUE, nullptr));
}
