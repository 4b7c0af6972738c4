#include "metadata/sidecar/XmpSidecarWriter.h"

#include "common/files/SafeFileReplace.h"
#include "metadata/model/CMetadataItem.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/write/XmpPacketWriter.h"
#include "metadata/xmp/XmpPacket.h"
#include "metadata/xmp/XmpSidecar.h"
#include "platform/CodePages.h"

namespace {

std::string PacketOf(const CMetadataList* list, const GUID& kind)
{
    CMetadataItem* item = FindMetadataItem(list, kind);
    if (!item)
        return {};
    std::string packet(item->Bytes().begin(), item->Bytes().end());
    item->Release();
    return packet;
}

}  // namespace

SidecarWriteResult WriteXmpSidecar(const std::wstring& imagePath, const CMetadataList* list)
{
    std::string packet = PacketOf(list, MetadataKindGuid::Xmp);
    const std::string own = PacketOf(list, MetadataKindGuid::OwnFields);
    if (!own.empty()) {
        std::string merged;
        if (MergeXmpPackets(packet, own, XmpPacketForm::kSidecar, merged) != XmpWriteResult::kWritten)
            return SidecarWriteResult::kNoXmp;
        packet = merged;
    }
    if (packet.empty())
        return SidecarWriteResult::kNoXmp;

    bool existingUnreadable = false;
    SafeReplaceOptions options;
    options.createMissing = true;
    const SafeReplaceStatus status = SafeReplaceFileContents(
        WideToUtf8(XmpSidecarPath(imagePath)),
        [&](const std::vector<std::uint8_t>& old, std::vector<std::uint8_t>& replacement) {
            std::string merged;
            if (MergeXmpPackets(std::string(old.begin(), old.end()), packet, XmpPacketForm::kSidecar, merged) !=
                XmpWriteResult::kWritten) {
                existingUnreadable = true;
                return false;
            }
            replacement.assign(merged.begin(), merged.end());
            return true;
        },
        [](const std::vector<std::uint8_t>&, const std::vector<std::uint8_t>& written) {
            std::vector<XmpProperty> properties;
            return ReadXmpProperties(std::string(written.begin(), written.end()), properties) ==
                   XmpParseResult::kParsed;
        },
        options);
    if (status == SafeReplaceStatus::kOk)
        return SidecarWriteResult::kWritten;
    if (existingUnreadable)
        return SidecarWriteResult::kExistingUnreadable;
    return status == SafeReplaceStatus::kReadOnly ? SidecarWriteResult::kReadOnly : SidecarWriteResult::kFailed;
}
