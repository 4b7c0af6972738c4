#include "metalist/SupportedMetadata.h"

#include "plugins/interface/PlugInCommon.h"
#include "metadata/model/MetadataKinds.h"

#include <iterator>

namespace {

using namespace MetadataKindGuid;

const GUID kJpegKinds[] = {Exif, Xmp, Iptc, IccProfile, Comment};
const GUID kPngKinds[] = {Exif, Xmp, IccProfile, Comment};
const GUID kTiffKinds[] = {Exif, Xmp, Iptc, IccProfile};
const GUID kLayeredKinds[] = {Exif, Xmp, Iptc, IccProfile, LayeredProperties};
const GUID kGifKinds[] = {Xmp, Comment};

// What the encoders take: new JPEG and PNG files carry these, and the
// metadata write rewrites them in existing files (also IPTC in JPEG, and
// TIFF, ZVKC and GIF files).
const GUID kJpegWritten[] = {Exif, Xmp, Iptc, IccProfile, Comment};
const GUID kPngWritten[] = {Exif, Xmp, IccProfile, Comment};
const GUID kTiffWritten[] = {Exif, Xmp, Iptc, IccProfile};
const GUID kGifWritten[] = {Xmp, Comment};

struct FormatKinds {
    const char* code;
    const GUID* kinds;
    std::int32_t count;
};

const FormatKinds kFormats[] = {
    {"JPG", kJpegKinds, static_cast<std::int32_t>(std::size(kJpegKinds))},
    {"PNG", kPngKinds, static_cast<std::int32_t>(std::size(kPngKinds))},
    {"TIFF", kTiffKinds, static_cast<std::int32_t>(std::size(kTiffKinds))},
    {"ZVKC", kLayeredKinds, static_cast<std::int32_t>(std::size(kLayeredKinds))},
    {"GIF", kGifKinds, static_cast<std::int32_t>(std::size(kGifKinds))},
};

const FormatKinds kWritten[] = {
    {"JPG", kJpegWritten, static_cast<std::int32_t>(std::size(kJpegWritten))},
    {"PNG", kPngWritten, static_cast<std::int32_t>(std::size(kPngWritten))},
    {"TIFF", kTiffWritten, static_cast<std::int32_t>(std::size(kTiffWritten))},
    {"ZVKC", kTiffWritten, static_cast<std::int32_t>(std::size(kTiffWritten))},
    {"GIF", kGifWritten, static_cast<std::int32_t>(std::size(kGifWritten))},
};

template <std::size_t N>
void KindsOf(const FormatKinds (&table)[N], std::uint32_t formatCode, std::int32_t* count, const GUID** kinds)
{
    *count = 0;
    *kinds = nullptr;
    for (const FormatKinds& format : table) {
        if (MakeFormatCode(format.code) == formatCode) {
            *count = format.count;
            *kinds = format.kinds;
            return;
        }
    }
}

}  // namespace

void SupportedMetadataKinds(std::uint32_t formatCode, std::int32_t* count, const GUID** kinds)
{
    KindsOf(kFormats, formatCode, count, kinds);
}

void WrittenMetadataKinds(std::uint32_t formatCode, std::int32_t* count, const GUID** kinds)
{
    KindsOf(kWritten, formatCode, count, kinds);
}
