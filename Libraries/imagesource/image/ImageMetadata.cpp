// The image's metadata questions beyond the cached list: kind searches,
// the page tables, texts, the audio item and the colour profile.
#include "imagesource/image/Image.h"

#include "imagesource/image/KindList.h"
#include "metadata/model/CMetadataItem.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"
#include "platform/CodePages.h"
#include "plugins/host/ID_PlugIn.h"

#include <fstream>

bool Image::HasMetadata(const GUID& kind)
{
    if (GetPageCount() > 1)
        return HasPageMetadata(kind);
    return KindListHolds(info_.kindList, info_.kindCount, kind);
}

bool Image::HasComment()
{
    return HasMetadata(MetadataKindGuid::Comment);
}

bool Image::HasExif()
{
    return HasMetadata(MetadataKindGuid::Exif);
}

bool Image::HasIptc()
{
    return HasMetadata(MetadataKindGuid::Iptc);
}

bool Image::HasMedia()
{
    return HasMetadata(MetadataKindGuid::Media);
}

bool Image::HasAudio()
{
    return HasMetadata(MetadataKindGuid::Audio);
}

bool Image::HasIccProfile()
{
    return GetColorProfilePath() != nullptr || HasMetadata(MetadataKindGuid::IccProfile);
}

CMetadataItem* Image::FindPageItem(int page, const GUID& kind)
{
    CMetadataList* list = GetMetadataList(page, 0, nullptr);
    if (!list)
        return nullptr;
    CMetadataItem* item = FindMetadataItem(list, kind);
    list->Release();
    return item;
}

// Tables a caller already holds stay; the split's new copies of them go.
void Image::ReadPageTables(int page)
{
    ImagePage* record = PageWithInfo(page);
    if (!record || record->tablesRead)
        return;
    CMetadataList* list = GetMetadataList(page, 0, nullptr);
    if (!list)
        return;
    record->tablesRead = true;
    ExifMetadata* exif = nullptr;
    IptcMetadata* iptc = nullptr;
    ZvkMetadata* ownFields = nullptr;
    list->SplitIntoTables(&exif, &iptc, &ownFields);
    list->Release();
    std::unique_ptr<ExifMetadata> newExif(exif);
    std::unique_ptr<IptcMetadata> newIptc(iptc);
    std::unique_ptr<ZvkMetadata> newOwnFields(ownFields);
    if (!record->exifTable)
        record->exifTable = std::move(newExif);
    if (!record->iptcTable)
        record->iptcTable = std::move(newIptc);
    if (!record->ownFieldsTable)
        record->ownFieldsTable = std::move(newOwnFields);
}

ExifMetadata* Image::GetExifTable(int page)
{
    ReadPageTables(page);
    const ImagePage* record = PageAt(page);
    return record ? record->exifTable.get() : nullptr;
}

IptcMetadata* Image::GetIptcTable(int page)
{
    ReadPageTables(page);
    const ImagePage* record = PageAt(page);
    return record ? record->iptcTable.get() : nullptr;
}

ZvkMetadata* Image::GetZvkTable(int page)
{
    ReadPageTables(page);
    const ImagePage* record = PageAt(page);
    return record ? record->ownFieldsTable.get() : nullptr;
}

const wchar_t* Image::PageText(int page, const GUID& kind, std::wstring& store)
{
    CMetadataItem* item = FindPageItem(page, kind);
    if (!item)
        return nullptr;
    const std::vector<BYTE>& bytes = item->Bytes();
    std::string_view ansi(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Some writers end the text with zeros of their own.
    const std::size_t end = ansi.find('\0');
    if (end != std::string_view::npos)
        ansi = ansi.substr(0, end);
    store = AnsiToWide(ansi);
    item->Release();
    return store.c_str();
}

const wchar_t* Image::GetComment(int page)
{
    return PageText(page, MetadataKindGuid::Comment, comment_);
}

const wchar_t* Image::GetLayerPropertiesText(int page)
{
    return PageText(page, MetadataKindGuid::LayeredProperties, layerProperties_);
}

CMetadataList* Image::GetNestedMetadataList(int page)
{
    CMetadataItem* item = FindPageItem(page, MetadataKindGuid::NestedList);
    if (!item)
        return nullptr;
    CMetadataList* nested = item->NestedList();
    if (nested)
        nested->AddRef();
    item->Release();
    return nested;
}

bool Image::SaveAudio(const std::wstring& path)
{
    CMetadataItem* item = FindPageItem(-1, MetadataKindGuid::Audio);
    if (!item)
        return lastResult_ == 0;
    const std::vector<BYTE>& bytes = item->Bytes();
    std::ofstream out(WideToUtf8(path), std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out)
        out.close();
    lastResult_ = out.good() ? 0 : -1;
    item->Release();
    return lastResult_ == 0;
}

bool Image::CallOpenDecoder(const std::function<std::int32_t()>& call)
{
    const bool opened = !handle_;
    if (opened && StoreResult(Open()) != 0) {
        CloseDecoder();
        return false;
    }
    const std::int32_t result = StoreResult(decoder_ ? call() : kImageNoDecoder);
    if (opened)
        CloseDecoder();
    return result == 0;
}

bool Image::SaveColorProfile(const std::wstring& path)
{
    return CallOpenDecoder([&] {
        const std::int32_t result = decoder_->GetColorProfile(handle_, path);
        return result == -4 ? kImageNoProfile : result;
    });
}

bool Image::GetRAWRotateInfo(std::int32_t* rotation, std::int32_t* second)
{
    return CallOpenDecoder([&] { return decoder_->GetRAWRotateInfo(handle_, rotation, second); });
}
