#include "metadata/write/MetadataListEdit.h"

#include "metadata/model/CMetadataItem.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/tables/XmpNamespaces.h"
#include "metadata/write/ExifBlockWriter.h"
#include "metadata/write/IptcBlockWriter.h"

namespace {

// A copy of the list's items (references added); an empty list for null.
CMetadataList* CopyList(const CMetadataList* list)
{
    auto* copy = new CMetadataList();
    if (list)
        copy->MergeMissing(*list);
    return copy;
}

std::vector<BYTE> BytesOf(const CMetadataList* list, const GUID& kind)
{
    CMetadataItem* item = FindMetadataItem(list, kind);
    if (!item)
        return {};
    std::vector<BYTE> bytes = item->Bytes();
    item->Release();
    return bytes;
}

void Put(CMetadataList* list, const GUID& kind, std::vector<BYTE> bytes)
{
    auto* item = new CMetadataItem(kind, std::move(bytes));
    list->Add(item);
    item->Release();
}

std::string TextOf(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::vector<BYTE> BytesOfText(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}

MetadataEditResult Fail(CMetadataList* list, MetadataEditResult result)
{
    list->Release();
    return result;
}

}  // namespace

MetadataEditResult UpdateMetadataList(const CMetadataList* current, const MetadataChanges& changes,
                                      CMetadataList** out)
{
    *out = nullptr;
    CMetadataList* list = CopyList(current);
    if (changes.exif && !changes.exif->IsEmpty()) {
        std::vector<BYTE> block;
        switch (UpdateExifBlock(BytesOf(current, MetadataKindGuid::Exif), *changes.exif, block)) {
        case ExifWriteResult::kWritten:
            Put(list, MetadataKindGuid::Exif, std::move(block));
            break;
        case ExifWriteResult::kUnchanged:
            break;
        case ExifWriteResult::kMakerNoteWouldMove:
            return Fail(list, MetadataEditResult::kMakerNoteWouldMove);
        default:
            return Fail(list, MetadataEditResult::kBadExif);
        }
    }
    if (changes.iptc && !changes.iptc->IsEmpty()) {
        std::vector<BYTE> block;
        if (!UpdateIptcBlock(BytesOf(current, MetadataKindGuid::Iptc), *changes.iptc, block))
            return Fail(list, MetadataEditResult::kBadIptc);
        Put(list, MetadataKindGuid::Iptc, std::move(block));
    }
    if (!changes.xmp.empty()) {
        std::string packet;
        if (UpdateXmpPacket(TextOf(BytesOf(current, MetadataKindGuid::Xmp)), changes.xmp, XmpPacketForm::kEmbedded,
                            packet) != XmpWriteResult::kWritten)
            return Fail(list, MetadataEditResult::kBadXmp);
        Put(list, MetadataKindGuid::Xmp, BytesOfText(packet));
    }
    if (changes.comment) {
        if (changes.comment->empty())
            list->RemoveType(MetadataKindGuid::Comment);
        else
            Put(list, MetadataKindGuid::Comment, BytesOfText(*changes.comment));
    }
    *out = list;
    return MetadataEditResult::kOk;
}

MetadataEditResult MergeMetadataLists(const CMetadataList* current, const CMetadataList* additions,
                                      CMetadataList** out)
{
    *out = nullptr;
    CMetadataList* list = CopyList(current);
    const int count = additions ? additions->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        CMetadataItem* item = additions->GetAt(i);
        if (item->Kind() == MetadataKindGuid::Xmp && list->HoldsKind(MetadataKindGuid::Xmp)) {
            std::string merged;
            const XmpWriteResult result = MergeXmpPackets(TextOf(BytesOf(current, MetadataKindGuid::Xmp)),
                                                          TextOf(item->Bytes()), XmpPacketForm::kEmbedded, merged);
            item->Release();
            if (result != XmpWriteResult::kWritten)
                return Fail(list, MetadataEditResult::kBadXmp);
            Put(list, MetadataKindGuid::Xmp, BytesOfText(merged));
            continue;
        }
        list->Add(item);
        item->Release();
    }
    *out = list;
    return MetadataEditResult::kOk;
}

CMetadataList* StripMetadataList(const CMetadataList* list, unsigned mask)
{
    CMetadataList* stripped = CopyList(list);
    std::vector<std::string> namespaces;
    // A removed kind stays as an item without bytes, which tells a writer to
    // take it out of the file (a kind missing from a list is left alone).
    auto empty = [&](const GUID& kind) {
        if (stripped->HoldsKind(kind))
            Put(stripped, kind, {});
    };
    if (mask & kStripExif) {
        empty(MetadataKindGuid::Exif);
        namespaces.insert(namespaces.end(), {kExifNamespace, kTiffNamespace, kExifAuxNamespace});
    }
    if (mask & kStripIptc) {
        empty(MetadataKindGuid::Iptc);
        namespaces.insert(namespaces.end(), {kIptcCoreNamespace, kPhotoshopNamespace});
    }
    if (mask & kStripOwnFields) {
        empty(MetadataKindGuid::OwnFields);
        namespaces.insert(namespaces.end(), {kPixoryNamespace, kPixoryPresetNamespace});
    }
    const std::vector<BYTE> packet = BytesOf(list, MetadataKindGuid::Xmp);
    if (!packet.empty() && !namespaces.empty()) {
        std::string reduced;
        if (RemoveXmpNamespaces(TextOf(packet), namespaces, XmpPacketForm::kEmbedded, reduced) !=
            XmpWriteResult::kWritten) {
            stripped->Release();
            return nullptr;
        }
        Put(stripped, MetadataKindGuid::Xmp, BytesOfText(reduced));
    }
    return stripped;
}
