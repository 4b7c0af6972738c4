#include "FormatTables.h"

#include "bmp/DecodeBMP.h"
#include "bmp/EncodeBMP.h"
#include "imaging/buffer/PixelFormat.h"
#include "jpeg/DecodeJPEG.h"
#include "jpeg/EncodeJPEG.h"
#include "png/DecodePNG.h"
#include "png/EncodePNG.h"

#include <cstring>

namespace {

constexpr char kJpegExtensions[] = "JPG\0JPEG\0JPE\0JFIF\0";
constexpr char kPngExtensions[] = "PNG\0";
constexpr char kBmpExtensions[] = "BMP\0DIB\0";

const IDP_FormatInfoS kDecoderRows[] = {
    {0, MakeFormatCode("JPEG"), "JPEG images", "JPEG", kJpegExtensions, "jpg", 0x000080FF, 0, "image/jpeg"},
    {0, MakeFormatCode("PNG"), "Portable Network Graphics", "PNG", kPngExtensions, "png", 0x00FF8000, 1,
     "image/png"},
    {0, MakeFormatCode("BMP"), "Windows bitmaps", "BMP", kBmpExtensions, "bmp", 0x00808080, 2, "image/bmp"},
};
constexpr DecoderOpener kOpeners[] = {&DecodeJPEG::Open, &DecodePNG::Open, &DecodeBMP::Open};

const IEP_FormatInfoS kEncoderRows[] = {
    {1009, MakeFormatCode("JPEG"), "JPEG images", "JPG", "jpg", 0},
    {161, MakeFormatCode("PNG"), "Portable Network Graphics", "PNG", "png", 1},
    {0, MakeFormatCode("BMP"), "Windows bitmaps", "BMP", "bmp", 2},
};

constexpr std::uint32_t kJpegFormats[] = {PixelFormatRGB24, PixelFormatGrey8};
constexpr std::uint32_t kIndexedAndColourFormats[] = {PixelFormatPalette1, PixelFormatPalette4, PixelFormatPalette8,
                                                      PixelFormatGrey1,    PixelFormatGrey4,    PixelFormatGrey8,
                                                      PixelFormatRGB24,    PixelFormatRGBA32};

template <class Writer>
EncodeImg& WriterOf()
{
    static Writer writer;
    return writer;
}

void JpegDefaults(void* block)
{
    EncodeJPEG::DefaultOptions(static_cast<IEP_JpegOptionBlock*>(block));
}

void PngDefaults(void* block)
{
    std::memset(block, 0, sizeof(PngOptionBlock));
    static_cast<PngOptionBlock*>(block)->size = sizeof(PngOptionBlock);
}

const EncoderFormat kEncoderFormats[] = {
    {MakeFormatCode("JPEG"), &WriterOf<EncodeJPEG>, sizeof(IEP_JpegOptionBlock), &JpegDefaults, kJpegFormats},
    {MakeFormatCode("PNG"), &WriterOf<EncodePNG>, sizeof(PngOptionBlock), &PngDefaults, kIndexedAndColourFormats},
    {MakeFormatCode("BMP"), &WriterOf<EncodeBMP>, 0, nullptr, kIndexedAndColourFormats},
};

}  // namespace

PlugInInfo& DecoderInfo()
{
    static PlugInInfo info = {0, 200, "Zvk standard formats", 0, static_cast<std::int32_t>(std::size(kDecoderRows)),
                              const_cast<IDP_FormatInfoS*>(kDecoderRows)};
    return info;
}

PlugInInfo& EncoderInfo()
{
    static PlugInInfo info = {0, 100, "Zvk standard formats", 0, static_cast<std::int32_t>(std::size(kEncoderRows)),
                              const_cast<IEP_FormatInfoS*>(kEncoderRows)};
    return info;
}

std::span<const DecoderOpener> DecoderOpeners()
{
    return kOpeners;
}

const EncoderFormat* FindEncoderFormat(std::uint32_t formatCode)
{
    for (const EncoderFormat& format : kEncoderFormats)
        if (format.formatCode == formatCode)
            return &format;
    return nullptr;
}
