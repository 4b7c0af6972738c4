#include "FormatTables.h"

#include "bmp/EncodeBMP.h"
#include "gif/EncodeGIF.h"
#include "imaging/buffer/PixelFormat.h"
#include "pcx/EncodePCX.h"
#include "tga/EncodeTGA.h"
#include "wbmp/EncodeWBMP.h"
#include "jpeg/EncodeJPEG.h"
#include "png/EncodePNG.h"
#include "tiff/EncodeTIFF.h"

#include <cstring>

namespace {

constexpr char kJpegExtensions[] = "JPG\0JPEG\0JPE\0JFIF\0";
constexpr char kPngExtensions[] = "PNG\0";
constexpr char kBmpExtensions[] = "BMP\0DIB\0";
constexpr char kGifExtensions[] = "GIF\0";
constexpr char kPcxExtensions[] = "PCX\0";
constexpr char kTgaExtensions[] = "TGA\0";
constexpr char kWbmpExtensions[] = "WBMP\0";
constexpr char kTiffExtensions[] = "TIF\0TIFF\0";
constexpr char kLayeredExtensions[] = "ZVKC\0";

const IDP_FormatInfoS kDecoderRows[] = {
    {0, MakeFormatCode("JPG"), "JPEG images", "JPEG", kJpegExtensions, "jpg", 0x000080FF, 0, "image/jpeg"},
    {0, MakeFormatCode("PNG"), "Portable Network Graphics", "PNG", kPngExtensions, "png", 0x00FF8000, 1,
     "image/png"},
    {0, MakeFormatCode("BMP"), "Windows bitmaps", "BMP", kBmpExtensions, "bmp", 0x00808080, 2, "image/bmp"},
    {0, MakeFormatCode("TIFF"), "TIFF images", "TIFF", kTiffExtensions, "tif", 0x0000C000, 3, "image/tiff"},
    {0, MakeFormatCode("GIF"), "Graphics Interchange Format", "GIF", kGifExtensions, "gif", 0x00008080, 5,
     "image/gif"},
    {0, MakeFormatCode("PCX"), "PCX images", "PCX", kPcxExtensions, "pcx", 0x00404080, 6, "image/x-pcx"},
    {0, MakeFormatCode("TGA"), "Targa images", "TGA", kTgaExtensions, "tga", 0x00804040, 7, "image/x-tga"},
    {0, MakeFormatCode("WBMP"), "Wireless bitmaps", "WBMP", kWbmpExtensions, "wbmp", 0x00404040, 8,
     "image/vnd.wap.wbmp"},
    {0, MakeFormatCode("ZVKC"), "Layered images", "ZVKC", kLayeredExtensions, "zvkc", 0x00C000C0, 4,
     "image/zvkc-tiff"},
};


const IEP_FormatInfoS kEncoderRows[] = {
    {1009, MakeFormatCode("JPG"), "JPEG images", "JPG", "jpg", 0},
    {161, MakeFormatCode("PNG"), "Portable Network Graphics", "PNG", "png", 1},
    {0, MakeFormatCode("BMP"), "Windows bitmaps", "BMP", "bmp", 2},
    {5043, MakeFormatCode("TIFF"), "TIFF images", "TIFF", "tif", 3},
    {160, MakeFormatCode("GIF"), "Graphics Interchange Format", "GIF", "gif", 5},
    {0, MakeFormatCode("PCX"), "PCX images", "PCX", "pcx", 6},
    {1, MakeFormatCode("TGA"), "Targa images", "TGA", "tga", 7},
    {0, MakeFormatCode("WBMP"), "Wireless bitmaps", "WBMP", "wbmp", 8},
    {7075, MakeFormatCode("ZVKC"), "Layered images", "ZVKC", "zvkc", 4},
};

constexpr std::uint32_t kJpegFormats[] = {PixelFormatRGB24, PixelFormatGrey8};
constexpr std::uint32_t kIndexedFormats[] = {PixelFormatPalette1, PixelFormatPalette4, PixelFormatPalette8,
                                             PixelFormatGrey1,    PixelFormatGrey4,    PixelFormatGrey8};
constexpr std::uint32_t kPcxFormats[] = {PixelFormatPalette1, PixelFormatGrey1, PixelFormatPalette8,
                                         PixelFormatGrey8, PixelFormatRGB24};
constexpr std::uint32_t kTgaFormats[] = {PixelFormatPalette8, PixelFormatGrey8, PixelFormatRGB24, PixelFormatRGBA32};
constexpr std::uint32_t kWbmpFormats[] = {PixelFormatGrey1, PixelFormatPalette1};
constexpr std::uint32_t kIndexedAndColourFormats[] = {PixelFormatPalette1, PixelFormatPalette4, PixelFormatPalette8,
                                                      PixelFormatGrey1,    PixelFormatGrey4,    PixelFormatGrey8,
                                                      PixelFormatRGB24,    PixelFormatRGBA32};

template <class Writer>
EncodeImg& WriterOf()
{
    static Writer writer;
    return writer;
}

EncodeImg& TiffWriter()
{
    static EncodeTIFF writer(false);
    return writer;
}

EncodeImg& LayeredWriter()
{
    static EncodeTIFF writer(true);
    return writer;
}

void TiffDefaults(void* block)
{
    EncodeTIFF::DefaultOptions(static_cast<TiffOptionBlock*>(block));
}

void JpegDefaults(void* block)
{
    EncodeJPEG::DefaultOptions(static_cast<IEP_JpegOptionBlock*>(block));
}

void TgaDefaults(void* block)
{
    std::memset(block, 0, sizeof(TgaOptionBlock));
    static_cast<TgaOptionBlock*>(block)->size = sizeof(TgaOptionBlock);
}

void PngDefaults(void* block)
{
    std::memset(block, 0, sizeof(PngOptionBlock));
    static_cast<PngOptionBlock*>(block)->size = sizeof(PngOptionBlock);
}

const EncoderFormat kEncoderFormats[] = {
    {MakeFormatCode("JPG"), &WriterOf<EncodeJPEG>, sizeof(IEP_JpegOptionBlock), &JpegDefaults, kJpegFormats},
    {MakeFormatCode("PNG"), &WriterOf<EncodePNG>, sizeof(PngOptionBlock), &PngDefaults, kIndexedAndColourFormats},
    {MakeFormatCode("BMP"), &WriterOf<EncodeBMP>, 0, nullptr, kIndexedAndColourFormats},
    {MakeFormatCode("GIF"), &WriterOf<EncodeGIF>, 0, nullptr, kIndexedFormats, true},
    {MakeFormatCode("PCX"), &WriterOf<EncodePCX>, 0, nullptr, kPcxFormats},
    {MakeFormatCode("TGA"), &WriterOf<EncodeTGA>, sizeof(TgaOptionBlock), &TgaDefaults, kTgaFormats},
    {MakeFormatCode("WBMP"), &WriterOf<EncodeWBMP>, 0, nullptr, kWbmpFormats},
    {MakeFormatCode("TIFF"), &TiffWriter, sizeof(TiffOptionBlock), &TiffDefaults, kIndexedAndColourFormats, true},
    {MakeFormatCode("ZVKC"), &LayeredWriter, sizeof(TiffOptionBlock), &TiffDefaults, kIndexedAndColourFormats, true},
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

const EncoderFormat* FindEncoderFormat(std::uint32_t formatCode)
{
    for (const EncoderFormat& format : kEncoderFormats)
        if (format.formatCode == formatCode)
            return &format;
    return nullptr;
}
