#pragma once
// The manage-mode browser: the preview pane, the folder tree's layout, the
// window title, the start-up folder, the simple search bar and its history,
// the date and time formats of the output custom format, the default
// uploader, and switches for notices to the user.
#include "app/options/COptionsTemplate.h"
#include "common/text/StringTable.h"
#include "platform/WinTypes.h"

#include <string>
#include <vector>

class CBrowserOptions : public COptionsTemplate {
public:
    // The EXIF date and time of capture.
    static constexpr LONG kDateTimeOriginalTag = 86;
    // "PreviewPhotoInfo" keeps its count in one byte.
    static constexpr std::size_t kMaxPreviewTags = 255;

    explicit CBrowserOptions(const wchar_t* keyPath);
    ~CBrowserOptions() override;

    void Load() override;
    void Save() override;
    // Keeps the default folder, the history, the default uploader and the
    // switches the table marks as kept.
    void Reset() override;

    // Stores a copy of a well-formed item-id list of `size` bytes; null, or a
    // list that is not well formed, leaves no default folder.
    void SetDefaultFolderPIDL(const BYTE* list, std::size_t size);
    bool HasDefaultFolder() const { return !DefaultFolderPIDL.empty(); }

    LONG PreviewMode = 4;
    LONG PreviewDelay = 10;
    LONG GetOpenDialogDefaultFilter = 0;
    LONG StatusbarDateType = 4;
    LONG PreviewMCI = 0;
    LONG ClearHistoryOnExit = 0;
    LONG ShowArchivesInTree = 0;
    LONG StartInLastDir = 0;
    LONG ShowFullPathInTitle = 0;
    LONG ShowDBFileInTitle = 0;
    LONG ShowOpenDialogPreview = 1;
    LONG ShowPreviewPlaceHolder = 1;
    LONG PreviewInfoPosition = 1;
    // Bit 0 the preview image, bit 1 the info palette, bit 2 the histogram.
    LONG PreviewShowInfoImage = 6;
    LONG PreviewHistRed = 1;
    LONG PreviewHistGreen = 1;
    LONG PreviewHistBlue = 1;
    LONG PreviewHistGrey = 0;
    LONG HotTracking = 1;
    LONG InformAboutShelfcases = 1;
    LONG InformAboutRemoveableDrives = 1;
    LONG InformAboutFolderExclusion = 1;
    LONG ImageBasketDeleteFromFileSystem = 0;
    LONG OutputCustomFormatSelected = 1;
    std::wstring OutputCustomDateFormat = L"yyyy/MM/dd";
    std::wstring OutputCustomTimeFormat = L"HH:mm:ss";
    std::wstring DefaultUploader;
    // Read at every load, never written.
    LONG AutoOpenPX = 0;
    // Metadata tag numbers shown with the preview, in order.
    std::vector<LONG> PreviewPhotoInfo{kDateTimeOriginalTag};
    LONG ShowSimpleSearch = 1;
    LONG SimpleSearch = 13;
    // The start folder's item-id list in its stored form; empty for none.
    std::vector<BYTE> DefaultFolderPIDL;
    // Oldest first; owns its strings.
    StringTable SimpleSearchHistory;
    LONG DontShowEmbedZVKInfo = 1;
    LONG IncludeNetworkFiles = 1;
    LONG WriteSidecarFiles = 1;
    LONG ShowNoStartFolderWarning = 1;
    LONG ShowLegacyFolderTreeIcons = 0;
    LONG FolderTreeLayout = 2;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
