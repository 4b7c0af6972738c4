// GIF frames as pages, drawn over each other; frames that cannot be held.
#include "CodecTestSupport.h"

#include <gif_lib.h>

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
