// GIF frames as pages, drawn over each other; frames that cannot be held;
// pages written together as the frames of one animation.
#include "CodecTestSupport.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace codec_test;

namespace {

class Gif : public CodecTest {};

int Append(GifFileType* gif, const GifByteType* data, int count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

struct FrameSpec {
    int left, top, width, height;
    int index;          // every pixel's colour index
    int transparent;    // -1 for none
};

// A 4-colour animation of 8 x 6: black, red, green, blue.
std::vector<std::uint8_t> MakeGif(const std::vector<FrameSpec>& frames, int screenWidth = 8, int screenHeight = 6)
{
    std::vector<std::uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Append, &error);
    EGifSetGifVersion(gif, true);
    const GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 2, 0, map);
    for (const FrameSpec& frame : frames) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.TransparentColor = frame.transparent;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr);
        std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width), static_cast<GifPixelType>(frame.index));
        for (int y = 0; y < frame.height; ++y)
            EGifPutLine(gif, line.data(), frame.width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

struct ReadCursor {
    const std::vector<std::uint8_t>* bytes;
    std::size_t offset;
};

int ReadBytes(GifFileType* gif, GifByteType* data, int count)
{
    auto* cursor = static_cast<ReadCursor*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), cursor->bytes->size() - cursor->offset);
    std::memcpy(data, cursor->bytes->data() + cursor->offset, n);
    cursor->offset += n;
    return static_cast<int>(n);
}

// Writes the pages as one multi-page file at `path`; the first failure of
// start, page or finish, or 0.
std::int32_t WriteAnimation(IE_PlugIn& encoder, const std::wstring& path,
                            const std::vector<std::vector<std::uint8_t>>& pages, const char* format = "GIF")
{
    IEP_TargetInfoW target{};
    target.formatCode = MakeFormatCode(format);
    target.path = path.c_str();
    void* handle = nullptr;
    if (const std::int32_t result = encoder.ImageEncodeStart(1, target, nullptr, &handle))
        return result;
    std::int32_t failure = 0;
    for (std::uint32_t i = 0; i < pages.size() && failure == 0; ++i)
        failure = encoder.ImageEncodePage(handle, i, nullptr, PageOf(pages[i]), nullptr);
    const std::int32_t finished = encoder.ImageEncodeFinish(handle, 0);
    return failure != 0 ? failure : finished;
}

}  // namespace

TEST_F(Gif, FramesArePagesDrawnOverTheFramesBefore)
{
    // A red background, then a green square at (2, 1) whose first row is
    // transparent (index 0 is the transparent colour of frame 2).
    const std::vector<std::uint8_t> bytes =
        MakeGif({{0, 0, 8, 6, 1, -1}, {2, 1, 3, 3, 2, -1}, {4, 3, 2, 2, 0, 0}});
    void* handle = nullptr;
    ASSERT_EQ(OpenBytes(bytes, &handle), 0);
    IDP_ImageInfo info{};
    ASSERT_EQ(decoder_->GetImageInfo(handle, &info), 0);
    EXPECT_EQ(info.pageCount, 3u);
    EXPECT_EQ(info.formatCode, MakeFormatCode("GIF"));
    EXPECT_EQ(info.imageFlags & (IDP_IMAGE_SEVERAL_PAGES | IDP_IMAGE_ANIMATED),
              IDP_IMAGE_SEVERAL_PAGES | IDP_IMAGE_ANIMATED);
    decoder_->CloseImage(handle);

    // One frame is a still picture.
    ASSERT_EQ(OpenBytes(MakeGif({{0, 0, 8, 6, 1, -1}}), &handle), 0);
    info = {};
    ASSERT_EQ(decoder_->GetImageInfo(handle, &info), 0);
    EXPECT_EQ(info.imageFlags & (IDP_IMAGE_SEVERAL_PAGES | IDP_IMAGE_ANIMATED), 0u);
    decoder_->CloseImage(handle);

    IDP_DecodeParams params{};
    params.page = 1;
    const Decoded second = Decode(bytes, params);
    ASSERT_EQ(second.result, 0);
    EXPECT_EQ(PixelAt(second.dib.data(), 0, 0), 0xFF0000u);
    EXPECT_EQ(PixelAt(second.dib.data(), 3, 2), 0x00FF00u);
    // The transparent frame leaves what is under it.
    params.page = 2;
    const Decoded third = Decode(bytes, params);
    ASSERT_EQ(third.result, 0);
    std::uint8_t alpha = 0;
    EXPECT_EQ(PixelAt(third.dib.data(), 4, 3, &alpha), 0x00FF00u);
    EXPECT_EQ(alpha, 255);
    params.page = 3;
    EXPECT_EQ(Decode(bytes, params).result, -9);
}

TEST_F(Gif, FramesTooLargeToHoldAreRefused)
{
    const std::vector<std::uint8_t> bytes = MakeGif({{0, 0, 8, 6, 1, -1}}, 8, 6);
    // Frame and screen of 65535 x 65535 (4 GB of indices).
    std::vector<std::uint8_t> huge = bytes;
    huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;
    for (std::size_t i = 13; i + 9 < huge.size(); ++i)
        if (huge[i] == 0x2C) {
            huge[i + 5] = huge[i + 6] = huge[i + 7] = huge[i + 8] = 0xFF;
            break;
        }
    void* handle = nullptr;
    EXPECT_EQ(OpenBytes(huge, &handle), -6);
    // A file cut inside its only frame has nothing to show.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() - 8));
    EXPECT_NE(Decode(cut).result, 0);
}

TEST_F(Gif, PagesWrittenTogetherAreTheFramesOfOneLoopingAnimation)
{
    // Two 8-bit pages with different indices and a 4-bit page between them.
    std::vector<std::uint8_t> last = MakeDib(9, 5, PixelFormatPalette8);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(last.data());
    const std::size_t pixelsAt = header->biSize + GetDIBPaletteSize(header) * sizeof(RGBQUAD);
    for (std::size_t i = pixelsAt; i < last.size(); ++i)
        last[i] = static_cast<std::uint8_t>(255 - last[i]);
    const std::vector<std::vector<std::uint8_t>> pages = {MakeDib(9, 5, PixelFormatPalette8),
                                                          MakeDib(9, 5, PixelFormatPalette4), last};
    testing_support::ScopedTempDir folder;
    ASSERT_EQ(WriteAnimation(*encoder_, (folder / "moving.gif").wstring(), pages), 0);
    const std::vector<std::uint8_t> bytes = ReadFileBytes(folder / "moving.gif");

    // Through the module: three pages, each as it was written.
    void* handle = nullptr;
    ASSERT_EQ(OpenBytes(bytes, &handle), 0);
    IDP_ImageInfo info{};
    ASSERT_EQ(decoder_->GetImageInfo(handle, &info), 0);
    decoder_->CloseImage(handle);
    EXPECT_EQ(info.pageCount, 3u);
    EXPECT_EQ(info.imageFlags & (IDP_IMAGE_SEVERAL_PAGES | IDP_IMAGE_ANIMATED),
              IDP_IMAGE_SEVERAL_PAGES | IDP_IMAGE_ANIMATED);
    for (std::uint32_t page = 0; page < 3; ++page) {
        IDP_DecodeParams params{};
        params.page = page;
        const Decoded decoded = Decode(bytes, params);
        ASSERT_EQ(decoded.result, 0) << page;
        const auto* out = reinterpret_cast<const BITMAPINFOHEADER*>(decoded.dib.data());
        EXPECT_EQ(out->biWidth, 9);
        EXPECT_EQ(std::abs(out->biHeight), 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(PixelAt(decoded.dib.data(), x, y), PixelAt(pages[page].data(), x, y))
                    << page << " at " << x << "," << y;
    }

    // As any GIF reader sees it: the loop extension, and per frame the
    // delay and a clear to the background.
    ReadCursor cursor{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&cursor, ReadBytes, &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->ImageCount, 3);
    bool loops = false;
    for (int i = 0; i + 1 < gif->SavedImages[0].ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = gif->SavedImages[0].ExtensionBlocks[i];
        const ExtensionBlock& next = gif->SavedImages[0].ExtensionBlocks[i + 1];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
            loops = next.ByteCount == 3 && next.Bytes[0] == 1 && next.Bytes[1] == 0 && next.Bytes[2] == 0;
    }
    EXPECT_TRUE(loops);
    for (int i = 0; i < 3; ++i) {
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK) << i;
        EXPECT_EQ(control.DelayTime, 10) << i;
        EXPECT_EQ(control.DisposalMode, DISPOSE_BACKGROUND) << i;
        EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR) << i;
    }
    DGifCloseFile(gif, &error);
}

// A multi-page file that cannot be completed leaves no file behind, and a
// page refused fails the file rather than leaving it a page short.
TEST_F(Gif, FailedAnimationsLeaveNoFile)
{
    const struct {
        const char* name;
        const char* format;
        std::vector<std::vector<std::uint8_t>> pages;
        std::int32_t result;
    } cases[] = {
        {"no pages", "GIF", {}, -1},
        {"a page GIF cannot hold", "GIF", {MakeDib(4, 4, PixelFormatPalette8), MakeDib(4, 4, PixelFormatRGB24)}, -3},
        {"a page TIFF cannot hold", "TIFF", {MakeDib(4, 4, PixelFormatRGB24), MakeDib(4, 4, PixelFormatGrey16)}, -3},
    };
    for (const auto& c : cases) {
        testing_support::ScopedTempDir folder;
        EXPECT_EQ(WriteAnimation(*encoder_, (folder / "broken").wstring(), c.pages, c.format), c.result) << c.name;
        EXPECT_FALSE(std::filesystem::exists(folder / "broken")) << c.name;
    }
}
