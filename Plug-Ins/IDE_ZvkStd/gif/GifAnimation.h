#pragma once
// A GIF of several frames, one per page, built up page by page: the pages
// are kept as colour indices until Finish writes the file, because the
// screen size leads the file and is known only when every page is in.
// The file loops for ever; each frame shows for kFrameDelay hundredths of a
// second (the page record carries no delay) and is cleared to the
// background before the next, so every page decodes as it was written.
#include "encoder/EncodeImg.h"

#include <cstdint>
#include <vector>

#include <gif_lib.h>

class GifAnimation {
public:
    static constexpr int kFrameDelay = 10;

    // 0 with the page kept; -3 for a page GIF cannot hold, -11 when cancelled.
    std::int32_t AddPage(const EncodePage& page, const IEP_ProgressRecord* progress);
    // Appends the file: 0, or -1 when no page was added or the writer failed.
    std::int32_t Finish(std::vector<std::uint8_t>& out) const;

private:
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<GifColorType> colours;
        std::vector<GifPixelType> indices;   // rows from the top
    };

    std::int32_t WriteFrames(GifFileType* gif) const;

    std::vector<Frame> frames_;
};
