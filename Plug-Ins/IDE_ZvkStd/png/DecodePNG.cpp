#include "png/DecodePNG.h"

#include "decoder/PackedDibOutput.h"
#include "platform/PackedDib.h"
#include "png/PngSupport.h"
#include "png/PngTrailingChunks.h"

#include <memory>
#include <algorithm>

#include <cstring>
#include <vector>

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr char kXmpKey[] = "XML:com.adobe.xmp";
constexpr char kCommentKey[] = "Comment";

// The delivered bitmap: palette images stay indexed, grey stays 8-bit grey,
// everything with transparency becomes 32-bit BGRA with straight alpha.
struct Delivery {
    int bitCount;
    bool palette;
    bool grey;
};

Delivery ChooseDelivery(png_structp png, png_infop info)
{
    const int type = png_get_color_type(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE && !transparency)
        return {8, true, false};
    if (type == PNG_COLOR_TYPE_GRAY && !transparency)
        return {8, false, true};
    if (type == PNG_COLOR_TYPE_RGB && !transparency)
        return {24, false, false};
    return {32, false, false};
}

// Sets libpng's transforms for the delivery; the pixel work proper.
void SetTransforms(png_structp png, png_infop info, const Delivery& delivery)
{
    const int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16)
        png_set_strip_16(png);
    if (delivery.palette) {
        png_set_packing(png);
        return;
    }
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        if (!delivery.grey)
            png_set_gray_to_rgb(png);
    }
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (delivery.bitCount == 32)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    if (!delivery.grey)
        png_set_bgr(png);
}

// Inside the caller's jump-buffer scope; owns nothing a longjmp would skip.
std::int32_t ReadPixels(png_structp png, png_infop info, const IDP_DecodeParams* params, PackedDibOutput& output,
                        bool (*progress)(const IDP_DecodeParams*, std::uint32_t, std::uint32_t))
{
    png_read_info(png, info);
    const std::uint32_t width = png_get_image_width(png, info);
    const std::uint32_t height = png_get_image_height(png, info);
    const Delivery delivery = ChooseDelivery(png, info);
    SetTransforms(png, info, delivery);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int entries = delivery.palette ? 256 : delivery.grey ? 256 : 0;
    if (const std::int32_t result = output.Allocate(width, height, delivery.bitCount, entries))
        return result;
    if (delivery.grey)
        output.SetGreyPalette();
    if (delivery.palette) {
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        for (int i = 0; i < count && i < 256; ++i)
            output.Palette()[i] = RGBQUAD{colours[i].blue, colours[i].green, colours[i].red, 0};
    }
    // libpng's rows must hold the delivered row; the bitmap's rows do.
    if (png_get_rowbytes(png, info) > output.Stride())
        return -7;
    const std::uint32_t total = height * static_cast<std::uint32_t>(passes);
    std::uint32_t done = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::uint32_t y = 0; y < height; ++y) {
            png_read_row(png, output.Row(y), nullptr);
            if (!progress(params, ++done, total))
                return -11;
        }
    }
    return 0;
}

}  // namespace

DecodeImg* DecodePNG::Open(const IDP_OpenInfo& info)
{
    DataSource probe(info);
    std::uint8_t signature[8];
    if (probe.Read(0, signature, 8) != 8 || std::memcmp(signature, kSignature, 8) != 0)
        return nullptr;
    std::unique_ptr<DecodePNG> decoder(new DecodePNG(info));
    return decoder->ReadInfo() == 0 ? decoder.release() : nullptr;
}

std::int32_t DecodePNG::ReadInfo()
{
    PngReadContext context{&source_, 0, false};
    png_structp png = CreatePngReader(context);
    if (!png)
        return -8;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return context.dataMissing ? -5 : -7;
    }
    png_read_info(png, info);
    width_ = png_get_image_width(png, info);
    height_ = png_get_image_height(png, info);
    bitDepth_ = png_get_bit_depth(png, info);
    channels_ = png_get_channels(png, info);
    grey_ = (png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR) == 0;
    KeepMetadata(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    infoRead_ = true;
    ReadTrailingMetadata();
    return 0;
}

void DecodePNG::ReadTrailingMetadata()
{
    std::vector<std::uint8_t> stream = PngTrailingChunks(source_);
    if (stream.empty())
        return;
    IDP_OpenInfo open{};
    open.sourceFlags = IDP_SOURCE_MEMORY;
    open.data = stream.data();
    open.size = static_cast<std::uint32_t>(stream.size());
    DataSource trailing(open);
    PngReadContext context{&trailing, 0, false};
    png_structp png = CreatePngReader(context);
    if (!png)
        return;
    png_infop info = png_create_info_struct(png);
    // A damaged trailing chunk costs only the metadata it held.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    png_read_info(png, info);
    KeepMetadata(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
}

void DecodePNG::Keep(EmbeddedKind kind, const std::uint8_t* bytes, std::size_t length)
{
    if (!embedded_.Find(kind))
        embedded_.Add(kind, std::vector<std::uint8_t>(bytes, bytes + length));
}

void DecodePNG::KeepMetadata(png_structp png, png_infop info)
{
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 profileLength = 0;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &profileLength) && profile)
        Keep(EmbeddedKind::Icc, profile, profileLength);
    png_bytep exif = nullptr;
    png_uint_32 exifLength = 0;
    if (png_get_eXIf_1(png, info, &exifLength, &exif) && exif)
        Keep(EmbeddedKind::Exif, exif, exifLength);
    png_textp texts = nullptr;
    const int textCount = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < textCount; ++i) {
        const png_text& text = texts[i];
        const std::size_t length = text.compression > 0 ? text.itxt_length : text.text_length;
        // An empty text (a keyword alone) says nothing worth listing.
        if (length == 0)
            continue;
        if (std::strcmp(text.key, kXmpKey) == 0 && text.text)
            Keep(EmbeddedKind::Xmp, reinterpret_cast<const std::uint8_t*>(text.text), length);
        else if (std::strcmp(text.key, kCommentKey) == 0 && text.text)
            Keep(EmbeddedKind::Comment, reinterpret_cast<const std::uint8_t*>(text.text), length);
    }
}

std::int32_t DecodePNG::GetImageInfo(IDP_ImageInfo* info)
{
    if (!infoRead_)
        return -2;
    info->formatCode = MakeFormatCode("PNG");
    info->width = width_;
    info->height = height_;
    info->bitsPerSample = static_cast<std::uint32_t>(bitDepth_);
    info->samplesPerPixel = static_cast<std::uint32_t>(channels_);
    info->pageCount = 1;
    return 0;
}

std::int32_t DecodePNG::GetPageInfo(std::uint32_t page, IDP_PageInfo* info)
{
    if (!infoRead_)
        return -2;
    if (page != 0)
        return -9;
    info->width = width_;
    info->height = height_;
    info->bitsPerSample = static_cast<std::uint32_t>(bitDepth_);
    info->samplesPerPixel = static_cast<std::uint32_t>(channels_);
    return 0;
}

std::int32_t DecodePNG::GetColorProfile(const std::string& path)
{
    return WriteProfile(embedded_.Find(EmbeddedKind::Icc), path);
}

std::int32_t DecodePNG::PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    if (params->page != 0)
        return -9;
    PngReadContext context{&source_, 0, false};
    PackedDibOutput output;
    png_structp png = CreatePngReader(context);
    if (!png)
        return -8;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return context.dataMissing ? -5 : -7;
    }
    const std::int32_t result = ReadPixels(png, info, params, output, &DecodeImg::Progress);
    png_destroy_read_struct(&png, &info, nullptr);
    if (result != 0)
        return result;
    page->packedDib = output.Release();
    return 0;
}

namespace {

constexpr std::uint32_t kRowsPerStep = 16;

// Fills the start record; inside the caller's jump-buffer scope.
std::int32_t BeginSteps(png_structp png, png_infop info, IDP_DecodeStart* start, std::size_t* stride)
{
    png_read_info(png, info);
    const Delivery delivery = ChooseDelivery(png, info);
    if (delivery.bitCount == 32 || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        return -4;
    SetTransforms(png, info, delivery);
    png_read_update_info(png, info);
    start->deliveryFlags = 1;
    start->width = png_get_image_width(png, info);
    start->height = png_get_image_height(png, info);
    start->bitsPerPixel = static_cast<std::uint32_t>(delivery.bitCount);
    auto* palette = reinterpret_cast<RGBQUAD*>(start->palette);
    if (delivery.grey) {
        start->paletteSize = 256;
        for (int i = 0; i < 256; ++i)
            palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    } else if (delivery.palette) {
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        start->paletteSize = static_cast<std::uint32_t>(std::min(count, 256));
        for (int i = 0; i < count && i < 256; ++i)
            palette[i] = RGBQUAD{colours[i].blue, colours[i].green, colours[i].red, 0};
    }
    if (!DecodedSizeAllowed(start->width, kRowsPerStep, delivery.bitCount))
        return -8;
    *stride = PackedDibStride(static_cast<LONG>(start->width), static_cast<WORD>(delivery.bitCount), BI_RGB);
    return png_get_rowbytes(png, info) <= *stride ? 0 : -7;
}

}  // namespace

DecodePNG::~DecodePNG()
{
    PageDecodeStop();
}

std::int32_t DecodePNG::PageDecodeStart(const IDP_DecodeParams* params, IDP_DecodeStart* start)
{
    if (params->page != 0)
        return -9;
    PageDecodeStop();
    stepContext_ = PngReadContext{&source_, 0, false};
    stepPng_ = CreatePngReader(stepContext_);
    if (!stepPng_)
        return -8;
    stepInfo_ = png_create_info_struct(stepPng_);
    if (!stepInfo_ || setjmp(png_jmpbuf(stepPng_))) {
        const std::int32_t failure = stepContext_.dataMissing ? -5 : -7;
        PageDecodeStop();
        return failure;
    }
    const std::int32_t result = BeginSteps(stepPng_, stepInfo_, start, &stepStride_);
    if (result != 0) {
        PageDecodeStop();
        return result;
    }
    stepRows_.assign(stepStride_ * kRowsPerStep, 0);
    stepRow_ = 0;
    return 0;
}

std::int32_t DecodePNG::PageDecodeStep(IDP_DecodeStep* step)
{
    if (!stepPng_)
        return -2;
    const std::uint32_t height = png_get_image_height(stepPng_, stepInfo_);
    const std::uint32_t width = png_get_image_width(stepPng_, stepInfo_);
    const std::uint32_t first = stepRow_;
    const std::uint32_t count = std::min(kRowsPerStep, height - first);
    if (setjmp(png_jmpbuf(stepPng_)))
        return stepContext_.dataMissing ? -5 : -7;
    for (std::uint32_t i = 0; i < count; ++i)
        png_read_row(stepPng_, stepRows_.data() + i * stepStride_, nullptr);
    stepRow_ = first + count;
    step->left = 0;
    step->top = static_cast<std::int32_t>(first);
    step->right = static_cast<std::int32_t>(width);
    step->bottom = static_cast<std::int32_t>(stepRow_);
    step->rows = stepRows_.data();
    step->done = stepRow_;
    step->total = height;
    return 0;
}

std::int32_t DecodePNG::PageDecodeStop()
{
    if (stepPng_)
        png_destroy_read_struct(&stepPng_, stepInfo_ ? &stepInfo_ : nullptr, nullptr);
    stepPng_ = nullptr;
    stepInfo_ = nullptr;
    stepRows_.clear();
    return 0;
}
