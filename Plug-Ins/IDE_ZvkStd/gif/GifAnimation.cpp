#include "gif/GifAnimation.h"

#include "gif/EncodeGIF.h"

#include <algorithm>

namespace {

// The application extension that makes viewers loop the frames for ever.
bool PutLoopForever(GifFileType* gif)
{
    static const char kApplication[] = "NETSCAPE2.0";
    const GifByteType loop[3] = {1, 0, 0};   // sub-block 1, loop count 0: for ever
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
           EGifPutExtensionBlock(gif, 11, kApplication) != GIF_ERROR &&
           EGifPutExtensionBlock(gif, sizeof(loop), loop) != GIF_ERROR && EGifPutExtensionTrailer(gif) != GIF_ERROR;
}

bool PutFrameControl(GifFileType* gif)
{
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    control.DelayTime = GifAnimation::kFrameDelay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_ERROR;
}

}  // namespace

std::int32_t GifAnimation::AddPage(const EncodePage& page, const IEP_ProgressRecord* progress)
{
    if (!FitsGif(page))
        return -3;
    Frame frame;
    frame.width = static_cast<int>(page.width);
    frame.height = static_cast<int>(page.height);
    frame.colours = GifColoursOf(page);
    frame.indices.resize(static_cast<std::size_t>(page.width) * page.height);
    for (std::uint32_t y = 0; y < page.height; ++y) {
        GifIndexRow(page, y, frame.indices.data() + static_cast<std::size_t>(y) * page.width);
        if (!EncodeProgress(progress, y + 1, page.height))
            return -11;
    }
    frames_.push_back(std::move(frame));
    return 0;
}

std::int32_t GifAnimation::Finish(std::vector<std::uint8_t>& out) const
{
    if (frames_.empty())
        return -1;
    std::vector<std::uint8_t> bytes;
    GifFileType* gif = OpenGifWriter(&bytes);
    if (!gif)
        return -8;
    std::int32_t result = WriteFrames(gif);
    int error = 0;
    if (EGifCloseFile(gif, &error) == GIF_ERROR && result == 0)
        result = -1;
    if (result == 0)
        out.insert(out.end(), bytes.begin(), bytes.end());
    return result;
}

// The screen holds the largest page; each frame sits at its top left
// with its own colour table.
std::int32_t GifAnimation::WriteFrames(GifFileType* gif) const
{
    int screenWidth = 0, screenHeight = 0;
    for (const Frame& frame : frames_) {
        screenWidth = std::max(screenWidth, frame.width);
        screenHeight = std::max(screenHeight, frame.height);
    }
    if (EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, nullptr) == GIF_ERROR || !PutLoopForever(gif))
        return -1;
    for (const Frame& frame : frames_) {
        ColorMapObject* map = GifMakeMapObject(static_cast<int>(frame.colours.size()), frame.colours.data());
        if (!map)
            return -8;
        bool written = PutFrameControl(gif) &&
                       EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, map) != GIF_ERROR;
        GifFreeMapObject(map);
        for (int y = 0; y < frame.height && written; ++y)
            written = EGifPutLine(gif, const_cast<GifPixelType*>(frame.indices.data()) +
                                           static_cast<std::size_t>(y) * frame.width,
                                  frame.width) != GIF_ERROR;
        if (!written)
            return -1;
    }
    return 0;
}
