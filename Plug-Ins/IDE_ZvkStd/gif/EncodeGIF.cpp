#include "gif/EncodeGIF.h"

#include <algorithm>

namespace {

int WriteGif(GifFileType* gif, const GifByteType* data, int count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

// Writes the page's rows as one image; the caller closes the file.
std::int32_t WriteImage(GifFileType* gif, const EncodePage& page, const IEP_ProgressRecord* progress)
{
    const std::vector<GifColorType> colours = GifColoursOf(page);
    const int size = static_cast<int>(colours.size());
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    if (!map)
        return -8;
    const int width = static_cast<int>(page.width), height = static_cast<int>(page.height);
    std::int32_t result = 0;
    if (EGifPutScreenDesc(gif, width, height, GifBitSize(size), 0, map) == GIF_ERROR ||
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR)
        result = -1;
    std::vector<GifPixelType> line(page.width);
    for (std::uint32_t y = 0; y < page.height && result == 0; ++y) {
        GifIndexRow(page, y, line.data());
        if (EGifPutLine(gif, line.data(), width) == GIF_ERROR)
            result = -1;
        else if (!EncodeProgress(progress, y + 1, page.height))
            result = -11;
    }
    GifFreeMapObject(map);
    return result;
}

}  // namespace

std::int32_t EncodeGIF::Encode(const EncodePage& page, const void*, const IEP_ProgressRecord* progress,
                               std::vector<std::uint8_t>& out)
{
    if (!FitsGif(page))
        return -3;
    std::vector<std::uint8_t> bytes;
    GifFileType* gif = OpenGifWriter(&bytes);
    if (!gif)
        return -8;
    int error = 0;
    std::int32_t result = WriteImage(gif, page, progress);
    if (EGifCloseFile(gif, &error) == GIF_ERROR && result == 0)
        result = -1;
    if (result == 0)
        out.insert(out.end(), bytes.begin(), bytes.end());
    return result;
}

GifFileType* OpenGifWriter(std::vector<std::uint8_t>* bytes)
{
    int error = 0;
    GifFileType* gif = EGifOpen(bytes, WriteGif, &error);
    if (gif)
        EGifSetGifVersion(gif, true);
    return gif;
}

bool FitsGif(const EncodePage& page)
{
    return page.bitCount <= 8 && page.width <= 0xFFFF && page.height <= 0xFFFF;
}

std::vector<GifColorType> GifColoursOf(const EncodePage& page)
{
    const int bits = GifBitSize(std::max(2, page.paletteEntries));
    std::vector<GifColorType> colours(std::size_t{1} << bits, GifColorType{0, 0, 0});
    for (int i = 0; i < page.paletteEntries && i < static_cast<int>(colours.size()); ++i)
        colours[static_cast<std::size_t>(i)] =
            GifColorType{page.palette[i].rgbRed, page.palette[i].rgbGreen, page.palette[i].rgbBlue};
    return colours;
}

void GifIndexRow(const EncodePage& page, std::uint32_t y, GifPixelType* line)
{
    const std::uint8_t* row = page.Row(y);
    for (std::uint32_t x = 0; x < page.width; ++x) {
        if (page.bitCount == 8)
            line[x] = row[x];
        else if (page.bitCount == 4)
            line[x] = static_cast<GifPixelType>((row[x / 2] >> (x % 2 ? 0 : 4)) & 15);
        else
            line[x] = static_cast<GifPixelType>((row[x / 8] >> (7 - x % 8)) & 1);
    }
}
