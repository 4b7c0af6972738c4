#include "metadata/model/ReadStandardMetadataList.h"

#include "metadata/jpeg/JpegMetadataSegments.h"
#include "metadata/model/CMetadataItem.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/xmp/XmpSidecar.h"
#include "platform/CodePages.h"

#include <cstdio>

namespace {

int AddBytes(CMetadataList* list, const GUID& kind, std::vector<BYTE> bytes)
{
    if (bytes.empty())
        return 0;
    auto* item = new CMetadataItem(kind, std::move(bytes));
    const bool added = list->Add(item);
    item->Release();
    return added ? 1 : 0;
}

}  // namespace

int ReadStandardMetadataList(const std::wstring& path, CMetadataList* list)
{
    if (!list)
        return 0;
    JpegMetadataSegments segments;
    if (std::FILE* file = std::fopen(WideToUtf8(path).c_str(), "rb")) {
        ReadJpegMetadataSegments(file, segments);
        std::fclose(file);
    }
    int count = AddBytes(list, MetadataKindGuid::Exif, std::move(segments.exif));
    count += AddBytes(list, MetadataKindGuid::Iptc, std::move(segments.iptc));
    if (segments.xmp.empty()) {
        const std::wstring sidecar = FindXmpSidecar(path);
        if (!sidecar.empty()) {
            CFileMetadataItem item(MetadataKindGuid::Xmp, sidecar);
            segments.xmp.assign(item.Bytes().begin(), item.Bytes().end());
        }
    }
    count += AddBytes(list, MetadataKindGuid::Xmp, std::vector<BYTE>(segments.xmp.begin(), segments.xmp.end()));
    return count;
}
