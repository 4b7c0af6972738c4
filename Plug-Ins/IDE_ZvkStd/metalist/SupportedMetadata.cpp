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

struct FormatKinds {
    const char* code;
    const GUID* kinds;
    std::int32_t count;
};

const FormatKinds kFormats[] = {
    {"JPEG", kJpegKinds, static_cast<std::int32_t>(std::size(kJpegKinds))},
    {"PNG", kPngKinds, static_cast<std::int32_t>(std::size(kPngKinds))},
    {"TIFF", kTiffKinds, static_cast<std::int32_t>(std::size(kTiffKinds))},
    {"ZVKC", kLayeredKinds, static_cast<std::int32_t>(std::size(kLayeredKinds))},
};

}  // namespace

void SupportedMetadataKinds(std::uint32_t formatCode, std::int32_t* count, const GUID** kinds)
{
    *count = 0;
    *kinds = nullptr;
    for (const FormatKinds& format : kFormats) {
        if (MakeFormatCode(format.code) == formatCode) {
            *count = format.count;
            *kinds = format.kinds;
            return;
        }
    }
}
