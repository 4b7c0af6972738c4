#include "metawrite/MetadataFileWriter.h"

#include "common/files/SafeFileReplace.h"
#include "metawrite/ContainerFormat.h"
#include "plugins/interface/PlugInCommon.h"

namespace {

bool CarriesEdit(const ContainerFormat& format, const MetadataEdit& edit)
{
    return (!edit.exif || format.carriesExif) && (!edit.xmp || format.carriesXmp) &&
           (!edit.iptc || format.carriesIptc) && (!edit.icc || format.carriesIcc) &&
           (!edit.comment || format.carriesComment);
}

}  // namespace

std::int32_t WriteMetadataIntoFile(const std::string& path, const MD_MetadataList* list)
{
    MetadataEdit edit;
    if (path.empty() || !ReadMetadataEdit(list, edit))
        return PI_ERR_ARGUMENT;

    std::int32_t failure = PI_ERR_GENERAL;
    const SafeReplaceStatus status = SafeReplaceFileContents(
        path,
        [&](const ByteBlock& original, ByteBlock& replacement) {
            const ContainerFormat* format = FindContainerFormat(original);
            if (!format || !CarriesEdit(*format, edit)) {
                failure = PI_ERR_UNSUPPORTED;
                return false;
            }
            if (!format->rewrite(original, edit, replacement)) {
                failure = PI_ERR_BAD_FORMAT;
                return false;
            }
            return true;
        },
        [&](const ByteBlock& original, const ByteBlock& written) {
            const ContainerFormat* format = FindContainerFormat(original);
            MetadataEdit before, after, asked = edit;
            ByteBlock payloadBefore, payloadAfter;
            return format && FindContainerFormat(written) == format && (!format->normalise || format->normalise(asked)) &&
                   format->read(original, before, payloadBefore) && format->read(written, after, payloadAfter) &&
                   payloadBefore == payloadAfter && HoldsEdit(before, after, asked);
        });
    switch (status) {
    case SafeReplaceStatus::kOk: return PI_OK;
    case SafeReplaceStatus::kNotFound: return kMetadataFileMissing;
    case SafeReplaceStatus::kReadOnly: return PI_ERR_DATA_MISSING;
    case SafeReplaceStatus::kTransformFailed: return failure;
    default: return PI_ERR_GENERAL;
    }
}
