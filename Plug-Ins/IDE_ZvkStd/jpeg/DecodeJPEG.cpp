#include "jpeg/DecodeJPEG.h"

#include "metadata/xmp/ExtendedXmp.h"
#include "metawrite/PhotoshopResources.h"

#include "CodecOptions.h"
#include "decoder/Orientation.h"
#include "decoder/PackedDibOutput.h"
#include "jpeg/JpegSupport.h"

#include <memory>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kExifHeader[] = "Exif\0";                           // 6 bytes with the terminator
constexpr char kXmpHeader[] = "http://ns.adobe.com/xap/1.0/";      // 29 bytes with the terminator
constexpr char kIptcHeader[] = "Photoshop 3.0";                    // 14 bytes with the terminator
constexpr char kExtendedXmpHeader[] = "http://ns.adobe.com/xmp/extension/";   // 35 bytes with the terminator

bool StartsWith(const jpeg_marker_struct* marker, const char* header, std::size_t length)
{
    return marker->data_length >= length && std::memcmp(marker->data, header, length) == 0;
}

std::vector<std::uint8_t> After(const jpeg_marker_struct* marker, std::size_t skip)
{
    return std::vector<std::uint8_t>(marker->data + skip, marker->data + marker->data_length);
}

std::string ToText(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Adobe's CMYK and YCCK JPEGs store inverted samples, which is what
// libjpeg hands on; ink times key gives the light left.
void CmykRowToBGR(const JSAMPLE* cmyk, BYTE* bgr, std::uint32_t width)
{
    for (std::uint32_t x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned k = cmyk[3];
        bgr[0] = static_cast<BYTE>((cmyk[2] * k + 127) / 255);
        bgr[1] = static_cast<BYTE>((cmyk[1] * k + 127) / 255);
        bgr[2] = static_cast<BYTE>((cmyk[0] * k + 127) / 255);
    }
}

// The pixel work between jpeg_start_decompress and the last row. Called
// inside the caller's jump-buffer scope and holds no object of its own that
// a longjmp would skip.
std::int32_t ReadRows(jpeg_decompress_struct& info, const IDP_DecodeParams* params, PackedDibOutput& output,
                      std::vector<JSAMPLE>& cmyk, bool (*progress)(const IDP_DecodeParams*, std::uint32_t, std::uint32_t))
{
    const bool grey = info.out_color_space == JCS_GRAYSCALE;
    const bool ink = info.out_color_space == JCS_CMYK;
    jpeg_calc_output_dimensions(&info);
    if (const std::int32_t result =
            output.Allocate(info.output_width, info.output_height, grey ? 8 : 24, grey ? 256 : 0))
        return result;
    if (grey)
        output.SetGreyPalette();
    jpeg_start_decompress(&info);
    const std::uint32_t height = info.output_height;
    if (ink)
        cmyk.resize(static_cast<std::size_t>(info.output_width) * 4);
    while (info.output_scanline < height) {
        const std::uint32_t y = info.output_scanline;
        if (ink) {
            JSAMPROW row = cmyk.data();
            jpeg_read_scanlines(&info, &row, 1);
            CmykRowToBGR(cmyk.data(), output.Row(y), info.output_width);
        } else {
            JSAMPROW rows[16];
            const std::uint32_t batch = std::min<std::uint32_t>(16, height - y);
            for (std::uint32_t i = 0; i < batch; ++i)
                rows[i] = output.Row(y + i);
            jpeg_read_scanlines(&info, rows, batch);
        }
        if (!progress(params, info.output_scanline, height))
            return -11;
    }
    jpeg_finish_decompress(&info);
    return 0;
}

// The IPTC kind holds the datasets themselves, not the Photoshop
// resources around them.
std::vector<std::uint8_t> IptcOf(const std::vector<std::uint8_t>& resourceBlock)
{
    std::vector<PhotoshopResource> resources;
    ReadPhotoshopResources(resourceBlock.data(), resourceBlock.size(), resources);
    return IptcOfResources(resources);
}

}  // namespace

DecodeImg* DecodeJPEG::Open(const IDP_OpenInfo& info)
{
    DataSource probe(info);
    std::uint8_t signature[3];
    if (probe.Read(0, signature, 3) != 3 || signature[0] != 0xFF || signature[1] != 0xD8 || signature[2] != 0xFF)
        return nullptr;
    std::unique_ptr<DecodeJPEG> decoder(new DecodeJPEG(info));
    return decoder->ReadHeader() == 0 ? decoder.release() : nullptr;
}

int DecodeJPEG::ScaleDenominator(std::uint32_t width, std::uint32_t height, std::uint32_t wantedWidth,
                                 std::uint32_t wantedHeight)
{
    if (wantedWidth == 0 || wantedHeight == 0)
        return 1;
    const std::uint32_t q = std::min(width / wantedWidth, height / wantedHeight);
    return q >= 8 ? 8 : q >= 4 ? 4 : q >= 2 ? 2 : 1;
}

std::int32_t DecodeJPEG::ReadHeader()
{
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    JpegSourceManager source;
    info.err = UseJpegErrorManager(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return errors.dataMissing ? -5 : -7;
    }
    jpeg_create_decompress(&info);
    UseJpegSource(&info, source, source_, errors);
    jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 13, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    width_ = info.image_width;
    height_ = info.image_height;
    components_ = info.num_components;
    std::string standardXmp;
    ExtendedXmpChunks extendedXmp;
    for (jpeg_marker_struct* marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_COM)
            embedded_.Add(EmbeddedKind::Comment, After(marker, 0));
        else if (marker->marker == JPEG_APP0 + 1 && StartsWith(marker, kExifHeader, 6))
            embedded_.Add(EmbeddedKind::Exif, After(marker, 6));
        else if (marker->marker == JPEG_APP0 + 1 && StartsWith(marker, kXmpHeader, sizeof(kXmpHeader)) &&
                 standardXmp.empty())
            standardXmp = ToText(After(marker, sizeof(kXmpHeader)));
        else if (marker->marker == JPEG_APP0 + 1 && StartsWith(marker, kExtendedXmpHeader, sizeof(kExtendedXmpHeader)))
            extendedXmp.AddChunk(ToText(After(marker, sizeof(kExtendedXmpHeader))));
        else if (marker->marker == JPEG_APP0 + 13 && StartsWith(marker, kIptcHeader, sizeof(kIptcHeader)))
            if (std::vector<std::uint8_t> iptc = IptcOf(After(marker, sizeof(kIptcHeader))); !iptc.empty())
                embedded_.Add(EmbeddedKind::Iptc, std::move(iptc));
    }
    // A packet too large for one segment continues in extended segments; the
    // XMP kind holds it joined.
    if (!standardXmp.empty()) {
        const std::string extended = extendedXmp.Packet(ExtendedXmpDigest(standardXmp));
        const std::string packet = extended.empty() ? standardXmp : JoinExtendedXmp(standardXmp, extended);
        embedded_.Add(EmbeddedKind::Xmp, std::vector<std::uint8_t>(packet.begin(), packet.end()));
    }
    JOCTET* profile = nullptr;
    unsigned profileLength = 0;
    if (jpeg_read_icc_profile(&info, &profile, &profileLength) && profile) {
        embedded_.Add(EmbeddedKind::Icc, std::vector<std::uint8_t>(profile, profile + profileLength));
        std::free(profile);
    }
    jpeg_destroy_decompress(&info);
    return components_ == 1 || components_ == 3 || components_ == 4 ? 0 : -7;
}

int DecodeJPEG::Orientation() const
{
    if (!Options().exifRotate)
        return 1;
    const EmbeddedBlock* exif = embedded_.Find(EmbeddedKind::Exif);
    return exif ? ExifOrientation(exif->bytes) : 1;
}

std::int32_t DecodeJPEG::GetImageInfo(IDP_ImageInfo* info)
{
    const bool swap = OrientationSwapsSides(Orientation());
    info->formatCode = MakeFormatCode("JPG");
    info->width = swap ? height_ : width_;
    info->height = swap ? width_ : height_;
    info->bitsPerSample = 8;
    info->samplesPerPixel = static_cast<std::uint32_t>(components_);
    info->pageCount = 1;
    return 0;
}

std::int32_t DecodeJPEG::GetPageInfo(std::uint32_t page, IDP_PageInfo* info)
{
    return SinglePageInfo(page, info);
}

std::int32_t DecodeJPEG::IsAutoRotated()
{
    return Options().exifRotate ? 0 : -1;
}

std::int32_t DecodeJPEG::GetColorProfile(const std::string& path)
{
    return WriteProfile(embedded_.Find(EmbeddedKind::Icc), path);
}

std::int32_t DecodeJPEG::PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    if (params->page != 0)
        return -9;
    const int orientation = Orientation();
    const bool swap = OrientationSwapsSides(orientation);
    // The wanted size is of the upright image.
    const int denominator = ScaleDenominator(width_, height_, swap ? params->wantedHeight : params->wantedWidth,
                                             swap ? params->wantedWidth : params->wantedHeight);
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    JpegSourceManager source;
    PackedDibOutput output;
    std::vector<JSAMPLE> cmyk;
    std::int32_t result = 0;
    info.err = UseJpegErrorManager(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return errors.dataMissing ? -5 : -7;
    }
    jpeg_create_decompress(&info);
    UseJpegSource(&info, source, source_, errors);
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(denominator);
    info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : info.num_components == 4 ? JCS_CMYK : JCS_EXT_BGR;
    result = ReadRows(info, params, output, cmyk, &DecodeImg::Progress);
    if (result != 0)
        jpeg_abort_decompress(&info);
    const std::uint32_t width = info.output_width;
    const std::uint32_t height = info.output_height;
    jpeg_destroy_decompress(&info);
    if (result != 0)
        return result;
    if (orientation != 1) {
        PackedDibOutput turned;
        if ((result = ApplyOrientation(output, width, height, orientation, turned)) != 0)
            return result;
        page->packedDib = turned.Release();
    } else {
        page->packedDib = output.Release();
    }
    page->resultFlags |= orientation != 1 ? 8u : 0u;
    return 0;
}
