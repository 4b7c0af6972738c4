#include "gif/DecodeGIF.h"

#include "decoder/PackedDibOutput.h"

#include <memory>
#include <cstring>

#include <gif_lib.h>

namespace {

struct GifSource {
    DataSource* source;
    std::uint64_t offset;
};

int ReadGif(GifFileType* gif, GifByteType* target, int count)
{
    auto* stream = static_cast<GifSource*>(gif->UserData);
    const std::size_t n = stream->source->Read(stream->offset, target, static_cast<std::size_t>(count));
    stream->offset += n;
    return static_cast<int>(n);
}

std::vector<RGBQUAD> Colours(const ColorMapObject* map)
{
    std::vector<RGBQUAD> colours;
    if (map && map->Colors)
        for (int i = 0; i < map->ColorCount; ++i)
            colours.push_back(RGBQUAD{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0});
    return colours;
}

// Rows of an interlaced frame come in four passes.
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};

}  // namespace

DecodeImg* DecodeGIF::Open(const IDP_OpenInfo& info)
{
    DataSource probe(info);
    std::uint8_t signature[6];
    if (probe.Read(0, signature, 6) != 6 ||
        (std::memcmp(signature, "GIF87a", 6) != 0 && std::memcmp(signature, "GIF89a", 6) != 0))
        return nullptr;
    std::unique_ptr<DecodeGIF> decoder(new DecodeGIF(info));
    return decoder->ReadFrames() == 0 ? decoder.release() : nullptr;
}

DecodeGIF::ExtensionText DecodeGIF::ExtensionTextOf(int code, const std::uint8_t* block)
{
    if (code == COMMENT_EXT_FUNC_CODE && block)
        return ExtensionText::kComment;
    if (code == APPLICATION_EXT_FUNC_CODE && block && block[0] == 11 && std::memcmp(block + 1, kXmpApplication, 11) == 0)
        return ExtensionText::kXmp;
    return ExtensionText::kNone;
}

// An XMP packet is stored as it stands, so its bytes are the sub-blocks
// with their length bytes; a comment is the sub-blocks' data.
void DecodeGIF::AppendSubBlock(ExtensionText text, const std::uint8_t* block, std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() > kMaxExtensionText)
        return;
    if (text == ExtensionText::kXmp)
        bytes.push_back(block[0]);
    bytes.insert(bytes.end(), block + 1, block + 1 + block[0]);
}

void DecodeGIF::KeepExtensionText(ExtensionText text, std::vector<std::uint8_t> bytes)
{
    const EmbeddedKind kind = text == ExtensionText::kXmp ? EmbeddedKind::Xmp : EmbeddedKind::Comment;
    if (embedded_.Find(kind))
        return;
    if (text == ExtensionText::kXmp) {
        // The packet ends where the trailer that lets readers skip it begins.
        if (bytes.size() < kXmpTrailerSize)
            return;
        bytes.resize(bytes.size() - kXmpTrailerSize);
    }
    embedded_.Add(kind, std::move(bytes));
}

std::int32_t DecodeGIF::ReadFrames()
{
    GifSource stream{&source_, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&stream, ReadGif, &error);
    if (!gif)
        return -7;
    width_ = static_cast<std::uint32_t>(gif->SWidth);
    height_ = static_cast<std::uint32_t>(gif->SHeight);
    globalColours_ = Colours(gif->SColorMap);
    std::uint64_t total = 0;
    int transparent = -1, disposal = 0;
    std::int32_t result = DecodedSizeAllowed(width_, height_, 32) ? 0 : -8;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (result == 0 && record != TERMINATE_RECORD_TYPE) {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
            result = -7;
            break;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
                result = -7;
                break;
            }
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                DGifExtensionToGCB(block[0], block + 1, &control);
                transparent = control.TransparentColor;
                disposal = control.DisposalMode;
            }
            const ExtensionText text = ExtensionTextOf(code, block);
            std::vector<std::uint8_t> bytes;
            if (text == ExtensionText::kComment)
                AppendSubBlock(text, block, bytes);
            while (block && result == 0) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                    result = -7;
                else if (block && text != ExtensionText::kNone)
                    AppendSubBlock(text, block, bytes);
            }
            if (result == 0 && text != ExtensionText::kNone)
                KeepExtensionText(text, std::move(bytes));
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR) {
                result = -7;
                break;
            }
            Frame frame;
            const GifImageDesc& desc = gif->Image;
            frame.left = static_cast<std::uint32_t>(desc.Left);
            frame.top = static_cast<std::uint32_t>(desc.Top);
            frame.width = static_cast<std::uint32_t>(desc.Width);
            frame.height = static_cast<std::uint32_t>(desc.Height);
            total += std::uint64_t(frame.width) * frame.height;
            // All frames are held at once; together they stay within a page's limit.
            if (frame.width == 0 || frame.height == 0 || total > kMaxDecodedBytes) {
                result = frame.width == 0 || frame.height == 0 ? -7 : -8;
                break;
            }
            frame.colours = desc.ColorMap ? Colours(desc.ColorMap) : globalColours_;
            frame.transparent = transparent;
            frame.disposal = disposal;
            transparent_ = transparent_ || transparent >= 0;
            transparent = -1;
            disposal = 0;
            frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
            for (int pass = 0; pass < (desc.Interlace ? 4 : 1) && result == 0; ++pass) {
                const std::uint32_t start = desc.Interlace ? kPassStart[pass] : 0;
                const std::uint32_t step = desc.Interlace ? kPassStep[pass] : 1;
                for (std::uint32_t y = start; y < frame.height; y += step)
                    if (DGifGetLine(gif, frame.pixels.data() + static_cast<std::size_t>(y) * frame.width,
                                    static_cast<int>(frame.width)) == GIF_ERROR) {
                        result = -7;
                        break;
                    }
            }
            // A file cut short keeps the frames it completed.
            if (result != 0 && !frames_.empty())
                break;
            if (result == 0)
                frames_.push_back(std::move(frame));
        }
    }
    DGifCloseFile(gif, &error);
    if (!frames_.empty())
        return 0;
    return result != 0 ? result : -7;
}

std::int32_t DecodeGIF::GetImageInfo(IDP_ImageInfo* info)
{
    info->formatCode = MakeFormatCode("GIF");
    info->width = width_;
    info->height = height_;
    info->bitsPerSample = 8;
    info->samplesPerPixel = 1;
    info->pageCount = static_cast<std::uint32_t>(frames_.size());
    return 0;
}

std::int32_t DecodeGIF::GetPageInfo(std::uint32_t page, IDP_PageInfo* info)
{
    if (page >= frames_.size())
        return -9;
    info->width = width_;
    info->height = height_;
    info->bitsPerSample = 8;
    info->samplesPerPixel = 1;
    return 0;
}

std::int32_t DecodeGIF::PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    if (params->page >= frames_.size())
        return -9;
    const int bitCount = transparent_ ? 32 : 24;
    PackedDibOutput output;
    if (const std::int32_t result = output.Allocate(width_, height_, bitCount, 0, true))
        return result;
    const std::size_t pixel = static_cast<std::size_t>(bitCount / 8);
    // The canvas starts clear (or the first colour where nothing is clear).
    for (std::uint32_t n = 0; n <= params->page; ++n) {
        const Frame& frame = frames_[n];
        const bool last = n == params->page;
        if (!last && (frame.disposal == DISPOSE_PREVIOUS))
            continue;
        for (std::uint32_t y = 0; y < frame.height && frame.top + y < height_; ++y) {
            BYTE* row = output.Row(frame.top + y);
            const std::uint8_t* indices = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
            for (std::uint32_t x = 0; x < frame.width && frame.left + x < width_; ++x) {
                const int index = indices[x];
                BYTE* out = row + (frame.left + x) * pixel;
                const bool clearAfter = !last && frame.disposal == DISPOSE_BACKGROUND;
                if (index == frame.transparent && !clearAfter)
                    continue;
                if (clearAfter) {
                    std::memset(out, 0, pixel);
                    continue;
                }
                const RGBQUAD colour = index < static_cast<int>(frame.colours.size()) ? frame.colours[index] : RGBQUAD{};
                out[0] = colour.rgbBlue;
                out[1] = colour.rgbGreen;
                out[2] = colour.rgbRed;
                if (pixel == 4)
                    out[3] = 255;
            }
        }
        if (!Progress(params, n + 1, params->page + 1))
            return -11;
    }
    page->packedDib = output.Release();
    return 0;
}
