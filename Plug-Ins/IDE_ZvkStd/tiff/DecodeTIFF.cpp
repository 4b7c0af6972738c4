#include "tiff/DecodeTIFF.h"

#include "decoder/PackedDibOutput.h"
#include "decoder/WholeFile.h"
#include "tiff/TiffExifBlock.h"

#include <memory>
#include <cstring>
#include <utility>

namespace {

struct PageShape {
    std::uint32_t width = 0, height = 0;
    std::uint16_t bitsPerSample = 1, samples = 1, photometric = PHOTOMETRIC_MINISBLACK;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    bool alpha = false, associated = false;
};

PageShape ReadShape(TIFF* tiff)
{
    PageShape shape;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &shape.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &shape.height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &shape.bitsPerSample);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &shape.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &shape.planar);
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &shape.photometric))
        shape.photometric = PHOTOMETRIC_MINISBLACK;
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount > 0) {
        shape.alpha = extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA;
        shape.associated = extra[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    return shape;
}

// Rows libtiff reads as they are stored and the bitmap takes as they are:
// 8-bit RGB(A) and grey, and palettes of 1, 2, 4 and 8 bits, in strips.
bool IsPlain(TIFF* tiff, const PageShape& s)
{
    if (TIFFIsTiled(tiff) || s.planar != PLANARCONFIG_CONTIG)
        return false;
    if (s.photometric == PHOTOMETRIC_RGB)
        return s.bitsPerSample == 8 && (s.samples == 3 || (s.samples == 4 && s.alpha));
    if (s.photometric == PHOTOMETRIC_MINISBLACK)
        return s.bitsPerSample == 8 && s.samples == 1;
    if (s.photometric == PHOTOMETRIC_PALETTE)
        return s.samples == 1 && (s.bitsPerSample == 1 || s.bitsPerSample == 2 || s.bitsPerSample == 4 ||
                                  s.bitsPerSample == 8);
    return false;
}

void Unpremultiply(BYTE* bgra, std::uint32_t width)
{
    for (std::uint32_t x = 0; x < width; ++x, bgra += 4) {
        const unsigned a = bgra[3];
        if (a == 0 || a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            bgra[c] = static_cast<BYTE>(std::min(255u, (bgra[c] * 255u + a / 2) / a));
    }
}

std::int32_t ReadPlain(TIFF* tiff, const PageShape& s, const IDP_DecodeParams* params, PackedDibOutput& output,
                       bool (*progress)(const IDP_DecodeParams*, std::uint32_t, std::uint32_t))
{
    const bool indexed = s.photometric != PHOTOMETRIC_RGB;
    const int bitCount = indexed ? 8 : s.samples == 4 ? 32 : 24;
    if (const std::int32_t result = output.Allocate(s.width, s.height, bitCount, indexed ? 256 : 0))
        return result;
    if (s.photometric == PHOTOMETRIC_PALETTE) {
        std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue))
            return -7;
        const int entries = 1 << s.bitsPerSample;
        for (int i = 0; i < entries; ++i)
            output.Palette()[i] = RGBQUAD{static_cast<BYTE>(blue[i] >> 8), static_cast<BYTE>(green[i] >> 8),
                                          static_cast<BYTE>(red[i] >> 8), 0};
    } else if (indexed) {
        output.SetGreyPalette();
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(TIFFScanlineSize64(tiff)));
    if (row.empty())
        return -7;
    for (std::uint32_t y = 0; y < s.height; ++y) {
        if (TIFFReadScanline(tiff, row.data(), y, 0) < 0)
            return -7;
        BYTE* out = output.Row(y);
        if (!indexed) {
            for (std::uint32_t x = 0; x < s.width; ++x) {
                const std::uint8_t* in = row.data() + x * s.samples;
                BYTE* px = out + x * s.samples;
                px[0] = in[2];
                px[1] = in[1];
                px[2] = in[0];
                if (s.samples == 4)
                    px[3] = in[3];
            }
            if (s.samples == 4 && s.associated)
                Unpremultiply(out, s.width);
        } else if (s.bitsPerSample == 8) {
            std::memcpy(out, row.data(), s.width);
        } else {
            const int bits = s.bitsPerSample, perByte = 8 / bits, mask = (1 << bits) - 1;
            for (std::uint32_t x = 0; x < s.width; ++x)
                out[x] = static_cast<BYTE>((row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & mask);
        }
        if (!progress(params, y + 1, s.height))
            return -11;
    }
    return 0;
}

// Everything else goes through libtiff's RGBA reader, which premultiplies.
// It writes straight into the bitmap: 32-bit rows from the bottom up are
// its raster's layout, so no second page-sized buffer is needed.
std::int32_t ReadThroughRgba(TIFF* tiff, const PageShape& s, const IDP_DecodeParams* params, PackedDibOutput& output,
                             bool (*progress)(const IDP_DecodeParams*, std::uint32_t, std::uint32_t))
{
    char message[1024];
    if (!TIFFRGBAImageOK(tiff, message))
        return -7;
    if (!progress(params, 1, 2))
        return -11;
    if (const std::int32_t result = output.Allocate(s.width, s.height, 32, 0))
        return result;
    auto* raster = reinterpret_cast<std::uint32_t*>(output.Row(s.height - 1));
    if (!TIFFReadRGBAImageOriented(tiff, s.width, s.height, raster, ORIENTATION_BOTLEFT, 0))
        return -7;
    for (std::uint32_t y = 0; y < s.height; ++y) {
        BYTE* row = output.Row(y);
        for (std::uint32_t x = 0; x < s.width; ++x)
            std::swap(row[x * 4], row[x * 4 + 2]);
        if (s.alpha)
            Unpremultiply(row, s.width);
    }
    return progress(params, 2, 2) ? 0 : -11;
}

std::vector<std::uint8_t> Bytes(const void* data, std::uint32_t count)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(p, p + count);
}

}  // namespace

DecodeImg* DecodeTIFF::Open(const IDP_OpenInfo& info)
{
    DataSource probe(info);
    std::uint8_t signature[4];
    if (probe.Read(0, signature, 4) != 4)
        return nullptr;
    const bool little = std::memcmp(signature, "II*\0", 4) == 0 || std::memcmp(signature, "II+\0", 4) == 0;
    const bool big = std::memcmp(signature, "MM\0*", 4) == 0 || std::memcmp(signature, "MM\0+", 4) == 0;
    if (!little && !big)
        return nullptr;
    std::unique_ptr<DecodeTIFF> decoder(new DecodeTIFF(info));
    return decoder->ReadPages() == 0 ? decoder.release() : nullptr;
}

DecodeTIFF::~DecodeTIFF()
{
    if (tiff_)
        TIFFClose(tiff_);
}

std::int32_t DecodeTIFF::ReadPages()
{
    stream_.source = &source_;
    tiff_ = OpenTiff(stream_, "rm");
    if (!tiff_)
        return Failure();
    // libtiff refuses directory chains that loop back.
    pageCount_ = TIFFNumberOfDirectories(tiff_);
    if (pageCount_ == 0)
        return -7;
    pages_.resize(pageCount_);
    if (!AddExifBlock())
        return -7;
    for (std::uint32_t page = 0; page < pageCount_; ++page) {
        if (!TIFFSetDirectory(tiff_, static_cast<tdir_t>(page))) {
            pageCount_ = page;
            break;
        }
        const PageShape shape = ReadShape(tiff_);
        greyPages_.push_back(shape.photometric == PHOTOMETRIC_MINISBLACK ||
                             shape.photometric == PHOTOMETRIC_MINISWHITE);
        EmbeddedData& data = pages_[page];
        std::uint32_t count = 0;
        void* value = nullptr;
        if (TIFFGetField(tiff_, TIFFTAG_ICCPROFILE, &count, &value) && value)
            data.Add(EmbeddedKind::Icc, Bytes(value, count));
        if (TIFFGetField(tiff_, TIFFTAG_XMLPACKET, &count, &value) && value)
            data.Add(EmbeddedKind::Xmp, Bytes(value, count));
        if (TIFFGetField(tiff_, TIFFTAG_RICHTIFFIPTC, &count, &value) && value)
            data.Add(EmbeddedKind::Iptc, Bytes(value, count));
        if (TIFFGetField(tiff_, kLayerInfoTag, &count, &value) && value) {
            data.Add(EmbeddedKind::PageDescription, Bytes(value, count));
            layered_ = layered_ || page == 0;
        }
    }
    pages_.resize(pageCount_);
    greyPages_.resize(pageCount_);
    return pageCount_ > 0 ? 0 : -7;
}

bool DecodeTIFF::AddExifBlock()
{
    // Only files with EXIF entries are read whole; others stay streamed.
    if (!TIFFSetDirectory(tiff_, 0))
        return false;
    bool any = false;
    for (std::uint32_t tag : {TIFFTAG_IMAGEDESCRIPTION, TIFFTAG_MAKE, TIFFTAG_MODEL, TIFFTAG_SOFTWARE,
                              TIFFTAG_DATETIME, TIFFTAG_ARTIST, TIFFTAG_COPYRIGHT}) {
        char* text = nullptr;
        any = any || TIFFGetField(tiff_, tag, &text) == 1;
    }
    for (std::uint32_t tag : {TIFFTAG_EXIFIFD, TIFFTAG_GPSIFD}) {
        toff_t offset = 0;
        any = any || TIFFGetField(tiff_, tag, &offset) == 1;
    }
    if (!any)
        return true;
    const std::uint8_t* file = WholeFile(source_);
    ByteBlock block;
    // A damaged EXIF block is left out rather than failing the pixels.
    if (file && ExtractTiffExifBlock(file, source_.Size(), block) && !block.empty())
        pages_[0].Add(EmbeddedKind::Exif, std::move(block));
    return true;
}

std::int32_t DecodeTIFF::Select(std::uint32_t page)
{
    if (page >= pageCount_)
        return -9;
    return TIFFSetDirectory(tiff_, static_cast<tdir_t>(page)) ? 0 : Failure();
}

const EmbeddedData& DecodeTIFF::Embedded(std::uint32_t page) const
{
    return page < pages_.size() ? pages_[page] : DecodeImg::Embedded(~0u);
}

std::int32_t DecodeTIFF::GetImageInfo(IDP_ImageInfo* info)
{
    if (const std::int32_t result = Select(0))
        return result;
    const PageShape shape = ReadShape(tiff_);
    info->formatCode = MakeFormatCode(layered_ ? "ZVKC" : "TIFF");
    info->width = shape.width;
    info->height = shape.height;
    info->bitsPerSample = shape.bitsPerSample;
    info->samplesPerPixel = shape.samples;
    info->pageCount = pageCount_;
    return 0;
}

std::int32_t DecodeTIFF::GetPageInfo(std::uint32_t page, IDP_PageInfo* info)
{
    if (const std::int32_t result = Select(page))
        return result;
    const PageShape shape = ReadShape(tiff_);
    info->width = shape.width;
    info->height = shape.height;
    info->bitsPerSample = shape.bitsPerSample;
    info->samplesPerPixel = shape.samples;
    return 0;
}

std::int32_t DecodeTIFF::GetColorProfile(const std::string& path)
{
    return WriteProfile(Embedded(0).Find(EmbeddedKind::Icc), path);
}

std::int32_t DecodeTIFF::PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    if (const std::int32_t result = Select(params->page))
        return result;
    const PageShape shape = ReadShape(tiff_);
    if (!DecodedSizeAllowed(shape.width, shape.height, 32))
        return shape.width == 0 || shape.height == 0 ? -7 : -8;
    PackedDibOutput output;
    stream_.failed = false;
    const std::int32_t result = IsPlain(tiff_, shape) ? ReadPlain(tiff_, shape, params, output, &Progress)
                                                      : ReadThroughRgba(tiff_, shape, params, output, &Progress);
    if (result == -7 && stream_.dataMissing)
        return -5;
    if (result != 0)
        return result;
    page->packedDib = output.Release();
    return 0;
}
