#include "app/options/CBrowserOptions.h"

#include "app/options/DwordOptionTable.h"
#include "commonui/shell/ItemIdList.h"

#include <algorithm>
#include <memory>

namespace {

using B = CBrowserOptions;

constexpr DwordOption<B> kBrowserDwords[] = {
    Resettable(L"PreviewMode", &B::PreviewMode, 4, 4),
    Resettable(L"PreviewDelay", &B::PreviewDelay, 10, 10),
    Kept(L"GetOpenDialogDefaultFilter", &B::GetOpenDialogDefaultFilter, 0),
    Kept(L"StatusbarDateType", &B::StatusbarDateType, 4),
    Resettable(L"PreviewMCI", &B::PreviewMCI, 0, 0),
    Resettable(L"ClearHistoryOnExit", &B::ClearHistoryOnExit, 0, 0),
    Resettable(L"ShowArchivesInTree", &B::ShowArchivesInTree, 0, 0),
    Resettable(L"StartInLastDir", &B::StartInLastDir, 0, 0),
    Resettable(L"ShowFullPathInTitle", &B::ShowFullPathInTitle, 0, 0),
    Resettable(L"ShowDBFileInTitle", &B::ShowDBFileInTitle, 0, 0),
    Kept(L"ShowOpenDialogPreview", &B::ShowOpenDialogPreview, 1),
    Resettable(L"ShowPreviewPlaceHolder", &B::ShowPreviewPlaceHolder, 1, 1),
    Resettable(L"PreviewInfoPosition", &B::PreviewInfoPosition, 1, 1),
    Resettable(L"PreviewHistRed", &B::PreviewHistRed, 1, 1),
    Resettable(L"PreviewHistGreen", &B::PreviewHistGreen, 1, 1),
    Resettable(L"PreviewHistBlue", &B::PreviewHistBlue, 1, 1),
    Resettable(L"PreviewHistGrey", &B::PreviewHistGrey, 0, 0),
    Resettable(L"HotTracking", &B::HotTracking, 1, 1),
    Kept(L"InformAboutShelfcases", &B::InformAboutShelfcases, 1),
    Kept(L"InformAboutRemoveableDrives", &B::InformAboutRemoveableDrives, 1),
    Kept(L"InformAboutFolderExclusion", &B::InformAboutFolderExclusion, 1),
    Kept(L"ImageBasketDeleteFromFileSystem", &B::ImageBasketDeleteFromFileSystem, 0),
    Resettable(L"OutputCustomFormatSelected", &B::OutputCustomFormatSelected, 1, 1),
    Resettable(L"DontShowEmbedZVKInfo", &B::DontShowEmbedZVKInfo, 1, 1),
    Resettable(L"IncludeNetworkFiles", &B::IncludeNetworkFiles, 1, 1),
    Resettable(L"WriteSidecarFiles", &B::WriteSidecarFiles, 1, 1),
    Resettable(L"ShowNoStartFolderWarning", &B::ShowNoStartFolderWarning, 1, 1),
    Resettable(L"ShowLegacyFolderTreeIcons", &B::ShowLegacyFolderTreeIcons, 0, 0),
    Resettable(L"FolderTreeLayout", &B::FolderTreeLayout, 2, 2),
};

constexpr wchar_t kDefaultDateFormat[] = L"yyyy/MM/dd";
constexpr wchar_t kDefaultTimeFormat[] = L"HH:mm:ss";
// How an empty format is stored, so that it is told apart from an absent one.
constexpr wchar_t kNoFormat[] = L"none";

std::wstring ReadFormat(const CRegistryKey& key, const wchar_t* name, const wchar_t* fallback)
{
    std::unique_ptr<wchar_t[]> text(key.ReadString(name));
    if (!text || text[0] == L'\0')
        return fallback;
    std::wstring format = text.get();
    return format == kNoFormat ? std::wstring() : format;
}

// Byte 0 the count, bytes 1 to 3 zero, then each tag little-endian. Only the
// tags the value holds are read, whatever its count byte claims.
bool ReadPreviewTags(const BYTE* data, DWORD size, std::vector<LONG>& tags)
{
    if (!data || size < 4)
        return false;
    tags.clear();
    std::size_t count = data[0];
    for (std::size_t i = 0; i < count && 4 + 4 * (i + 1) <= size; ++i) {
        const BYTE* at = data + 4 + 4 * i;
        DWORD tag = static_cast<DWORD>(at[0]) | (static_cast<DWORD>(at[1]) << 8) | (static_cast<DWORD>(at[2]) << 16) |
                    (static_cast<DWORD>(at[3]) << 24);
        tags.push_back(static_cast<LONG>(tag));
    }
    return true;
}

std::string PreviewTagBytes(const std::vector<LONG>& tags)
{
    std::size_t count = std::min(tags.size(), B::kMaxPreviewTags);
    std::string bytes(4, '\0');
    bytes[0] = static_cast<char>(count);
    for (std::size_t i = 0; i < count; ++i) {
        DWORD tag = static_cast<DWORD>(tags[i]);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((tag >> shift) & 0xFF));
    }
    return bytes;
}

}  // namespace

CBrowserOptions::CBrowserOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CBrowserOptions::~CBrowserOptions() { SaveChangedValues(); }

void CBrowserOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kBrowserDwords);
    AutoOpenPX = static_cast<LONG>(key.ReadDword(L"AutoOpenPX", 0));
    ShowSimpleSearch = static_cast<LONG>(key.ReadDword(L"ShowSimpleSearch", static_cast<DWORD>(ShowSimpleSearch)));
    SimpleSearch = static_cast<LONG>(key.ReadDword(L"SimpleSearch", static_cast<DWORD>(SimpleSearch)));

    std::unique_ptr<wchar_t[]> uploader(key.ReadString(L"DefaultUploader"));
    DefaultUploader = uploader ? uploader.get() : L"";
    OutputCustomDateFormat = ReadFormat(key, L"OutputCustomDateFormat", kDefaultDateFormat);
    OutputCustomTimeFormat = ReadFormat(key, L"OutputCustomTimeFormat", kDefaultTimeFormat);

    DWORD size = 0;
    std::unique_ptr<BYTE[]> folder(key.ReadData(L"DefaultFolderPIDL", &size));
    // One byte or less means "no default folder"; a damaged list is not taken.
    if (folder && size > 1 && ValidatedPidlSize(folder.get(), size) != 0)
        DefaultFolderPIDL.assign(folder.get(), folder.get() + size);

    size = 0;
    std::unique_ptr<BYTE[]> tags(key.ReadData(L"PreviewPhotoInfo", &size));
    ReadPreviewTags(tags.get(), size, PreviewPhotoInfo);

    SimpleSearchHistory.RemoveAll();
    SimpleSearchHistory.SetOwnsElements(TRUE);
    if (key.ReadStringList(L"SimpleSearchHistory", SimpleSearchHistory) != ERROR_SUCCESS)
        SimpleSearchHistory.RemoveAll();

    PreviewShowInfoImage = static_cast<LONG>(key.ReadDword(L"PreviewShowInfoImage", 6));
    RememberLoadedValues();
}

void CBrowserOptions::Save() { SaveAllValues(); }

void CBrowserOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kBrowserDwords);
    writer.WriteInt(L"PreviewShowInfoImage", PreviewShowInfoImage);
    writer.WriteInt(L"ShowSimpleSearch", ShowSimpleSearch);
    writer.WriteInt(L"SimpleSearch", SimpleSearch);
    writer.WriteString(L"DefaultUploader", DefaultUploader);
    writer.WriteString(L"OutputCustomDateFormat", OutputCustomDateFormat.empty() ? kNoFormat : OutputCustomDateFormat);
    writer.WriteString(L"OutputCustomTimeFormat", OutputCustomTimeFormat.empty() ? kNoFormat : OutputCustomTimeFormat);
    if (DefaultFolderPIDL.empty()) {
        const BYTE none = 0;
        writer.WriteBinary(L"DefaultFolderPIDL", &none, 1);
    } else {
        writer.WriteBinary(L"DefaultFolderPIDL", DefaultFolderPIDL.data(), static_cast<DWORD>(DefaultFolderPIDL.size()));
    }
    writer.WriteValue(L"PreviewPhotoInfo", REG_BINARY, PreviewTagBytes(PreviewPhotoInfo));
    writer.WriteStringList(L"SimpleSearchHistory", SimpleSearchHistory);
}

void CBrowserOptions::Reset()
{
    ResetDwordOptions(*this, kBrowserDwords);
    AutoOpenPX = 0;
    ShowSimpleSearch = 1;
    SimpleSearch = 13;
    OutputCustomDateFormat = kDefaultDateFormat;
    OutputCustomTimeFormat = kDefaultTimeFormat;
    PreviewPhotoInfo.assign(1, kDateTimeOriginalTag);
}

void CBrowserOptions::SetDefaultFolderPIDL(const BYTE* list, std::size_t size)
{
    DefaultFolderPIDL.clear();
    std::size_t valid = ValidatedPidlSize(list, size);
    if (valid != 0)
        DefaultFolderPIDL.assign(list, list + valid);
}
