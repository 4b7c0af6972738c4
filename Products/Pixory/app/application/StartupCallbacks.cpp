#include "app/application/StartupCallbacks.h"

#include "app/application/CPixoryApp.h"
#include "app/application/CUnicodeErrDlg.h"
#include "app/application/ModeWindowBroadcasts.h"
#include "app/application/ProductQueries.h"
#include "app/options/CDisplayOptions.h"
#include "app/options/CFileListOptions.h"
#include "app/options/CFileOperationOptions.h"
#include "app/options/OptionsFolders.h"
#include "app/tables/StartupCallbackTables.h"
#include "common/product/ProductIdentity.h"
#include "common/text/WindowsFormat.h"
#include "framework/afx/CWinApp.h"
#include "framework/res/Resources.h"
#include "framework/user/MessageBox.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <vector>

namespace startup_callbacks {

namespace {

constexpr UINT kOriginalsCaption = 21482;
constexpr UINT kOriginalCopyFailed = 21491;
constexpr UINT kOriginalsFolderFailed = 21483;
constexpr UINT kOriginalsFurtherText = 21484;
constexpr UINT kOriginalsWarning = 21512;

COptions* FirstOptions()
{
    CPixoryApp* app = ThePixoryApp();
    return app ? app->WindowGroups().FirstOptions() : nullptr;
}

template <typename Group, typename Read>
bool ReadOption(CLockedRef<Group> (COptions::*get)(), Read read)
{
    COptions* options = FirstOptions();
    if (!options)
        return false;
    auto group = (options->*get)();
    auto guard = group.GetGuard();
    read(*guard.operator->());
    return true;
}

UntypedCallback Untyped(auto function) { return reinterpret_cast<UntypedCallback>(function); }

ModeWindowGroups* Groups()
{
    CPixoryApp* app = ThePixoryApp();
    return app ? &app->WindowGroups() : nullptr;
}

}  // namespace

void OnEntriesRemoved(const IDirRefTable* entries)
{
    if (ModeWindowGroups* groups = Groups(); groups && entries)
        BroadcastEntriesRemoved(*groups, *entries);
}

void OnEntriesChanged(const IDirRefTable* entries, DWORD engineFlag)
{
    if (ModeWindowGroups* groups = Groups(); groups && entries)
        BroadcastEntriesChanged(*groups, *entries, engineFlag);
}

void OnEntryAnnounced(const wchar_t* path)
{
    if (ModeWindowGroups* groups = Groups(); groups && path)
        BroadcastEntryAnnounced(*groups, path);
}

void BeforeFileOperation(void*, void*, void*, void*)
{
    if (ModeWindowGroups* groups = Groups())
        StopBrowsingEverywhere(*groups);
}

void AfterFileOperation()
{
    if (ModeWindowGroups* groups = Groups())
        ResumeStoppedBrowsing(*groups);
}

void StopWatchingFolder(const wchar_t* folder, void* windows)
{
    if (ModeWindowGroups* groups = Groups(); groups && folder && windows)
        SuspendFolderWatches(*groups, folder, *static_cast<std::vector<CModeWnd*>*>(windows));
}

void RestartWatchingFolder(const wchar_t* folder, void* windows)
{
    if (ModeWindowGroups* groups = Groups(); groups && folder && windows)
        ResumeFolderWatches(*groups, folder, *static_cast<const std::vector<CModeWnd*>*>(windows));
}

LONG ApplyCategoriesXml(void*, const char*, void*, LONG) { return 0; }
LONG ApplyCollectionsXml(void*, const char*, void*, LONG) { return 0; }
LONG ApplyKeywords(void*, const wchar_t*, void*, LONG) { return 0; }

BOOL CreateNotificationHandlers()
{
    CPixoryApp* app = ThePixoryApp();
    return app ? app->InitCatalogueNotifications() : 0;
}

void RequestExit()
{
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd)
        ::PostMessageW(main->m_hWnd, WM_CLOSE, 0, 0);
}

void GetDriveExclusion(LONG* removable, LONG* cdDrives)
{
    ReadOption(&COptions::GetFileListOptions, [&](const CFileListOptions& options) {
        if (removable)
            *removable = options.AlwaysExcludeRemovableDrives;
        if (cdDrives)
            *cdDrives = options.AlwaysExcludeCDDrives;
    });
}

LONG GetShowXmpFiles()
{
    LONG value = 0;
    ReadOption(&COptions::GetFileListOptions, [&](const CFileListOptions& options) { value = options.ShowXmpFiles; });
    return value;
}

LONG GetExifRotate() { return static_cast<LONG>(IsExifAutoRotateEnabled()); }

LONG GetSaveOriginals()
{
    LONG value = 0;
    ReadOption(&COptions::GetFileOperationOptions,
               [&](const CFileOperationOptions& options) { value = options.SaveOriginals; });
    return value;
}

void GetHighQualityThumbnails(LONG* value)
{
    if (!value)
        return;
    *value = 1;
    ReadOption(&COptions::GetFileListOptions,
               [&](const CFileListOptions& options) { *value = options.GenerateHighQualityThumb; });
}

void GetSmartCompare(LONG* value)
{
    if (!value)
        return;
    ReadOption(&COptions::GetFileListOptions, [&](const CFileListOptions& options) { *value = options.UseSmartCompare; });
}

LONG GetUseRawEmbeddedPreview()
{
    LONG value = 0;
    ReadOption(&COptions::GetDisplayOptions,
               [&](const CDisplayOptions& options) { value = options.UseRAWEmbeddedPreview; });
    return value;
}

// The foreground window's option set would be asked first; every group
// reads the same product key, so the first set answers alike.
LONG GetEmbedPendingForTagged()
{
    LONG value = 0;
    ReadOption(&COptions::GetFileListOptions,
               [&](const CFileListOptions& options) { value = options.EmbedPendingForTagged; });
    return value;
}

void* GetBackgroundEngine() { return nullptr; }

void ShowUnicodeError(HWND owner)
{
    if (!owner || !::IsWindow(owner))
        return;
    CUnicodeErrDlg dialog(CWnd::FromHandle(owner));
    dialog.DoModal();
}

int AskOriginalsQuestion(HWND owner, int kind)
{
    if (kind != 1 && kind != 2)
        return 0;
    const std::wstring text = LoadResourceString(kind == 1 ? kOriginalCopyFailed : kOriginalsFolderFailed) + L"\n\n" +
                              LoadResourceString(kOriginalsFurtherText);
    const std::wstring caption = LoadResourceString(kOriginalsCaption);
    return ::MessageBoxW(owner, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING);
}

void WarnOriginals(const wchar_t* name)
{
    const std::wstring format = LoadResourceString(kOriginalsWarning);
    const std::wstring argument = name ? name : L"";
    std::vector<wchar_t> text(format.size() + argument.size() + 1);
    SPrintfW(text.data(), text.size(), format.c_str(), argument.c_str());
    ::MessageBoxW(nullptr, text.data(), product::kProductName, MB_OK | MB_ICONWARNING);
}

void GetDefaultCatalogueFolder(std::wstring& folder)
{
    const std::wstring local = GetLocalAppDataFolder();
    if (!local.empty())
        folder = local + L"/Zvk Systems/Catalogs/100Wqt";
}

void SetCurrentCatalogue(const wchar_t* path)
{
    if (CPixoryApp* app = ThePixoryApp(); app && path)
        app->UseCatalogue(path);
}

const wchar_t* GetProgramTempFolder()
{
    CPixoryApp* app = ThePixoryApp();
    return app ? app->ProgramTempFolderText().c_str() : L"";
}

template <UINT Message>
BOOL PostBrowseReport(HANDLE window, UINT_PTR firstParameter, LONG_PTR secondParameter)
{
    const HWND hwnd = static_cast<HWND>(window);
    if (!hwnd || !::IsWindow(hwnd))
        return 0;
    return ::PostMessageW(hwnd, Message, firstParameter, secondParameter);
}

template BOOL PostBrowseReport<32770>(HANDLE, UINT_PTR, LONG_PTR);
template BOOL PostBrowseReport<32774>(HANDLE, UINT_PTR, LONG_PTR);

}  // namespace startup_callbacks

void RegisterStartupCallbackTables()
{
    using namespace startup_callbacks;
    UntypedCallback dataManager[kDataManagerCallbackCount] = {};
    dataManager[kOnEntriesRemoved] = Untyped(&OnEntriesRemoved);
    dataManager[kOnEntriesChanged] = Untyped(&OnEntriesChanged);
    dataManager[kCreateNotificationHandlers] = Untyped(&CreateNotificationHandlers);
    dataManager[kRequestExit] = Untyped(&RequestExit);
    dataManager[kGetDriveExclusion] = Untyped(&GetDriveExclusion);
    dataManager[kGetShowXmpFiles] = Untyped(&GetShowXmpFiles);
    dataManager[kGetExifRotate] = Untyped(&GetExifRotate);
    dataManager[kGetSaveOriginals] = Untyped(&GetSaveOriginals);
    dataManager[kGetHighQualityThumbnails] = Untyped(&GetHighQualityThumbnails);
    dataManager[kGetSmartCompare] = Untyped(&GetSmartCompare);
    dataManager[kGetBackgroundEngine] = Untyped(&GetBackgroundEngine);
    dataManager[kBeforeFileOperation] = Untyped(&BeforeFileOperation);
    dataManager[kAfterFileOperation] = Untyped(&AfterFileOperation);
    dataManager[kApplyCategoriesXml] = Untyped(&ApplyCategoriesXml);
    dataManager[kApplyCollectionsXml] = Untyped(&ApplyCollectionsXml);
    dataManager[kApplyKeywords] = Untyped(&ApplyKeywords);
    dataManager[kShowUnicodeError] = Untyped(&ShowUnicodeError);
    dataManager[kAskOriginalsQuestion] = Untyped(&AskOriginalsQuestion);
    dataManager[kWarnOriginals] = Untyped(&WarnOriginals);
    dataManager[kOnEntryAnnounced] = Untyped(&OnEntryAnnounced);
    dataManager[kGetUseRawEmbeddedPreview] = Untyped(&GetUseRawEmbeddedPreview);
    dataManager[kStopWatchingFolder] = Untyped(&StopWatchingFolder);
    dataManager[kRestartWatchingFolder] = Untyped(&RestartWatchingFolder);
    dataManager[kGetDefaultCatalogueFolder] = Untyped(&GetDefaultCatalogueFolder);
    dataManager[kSetCurrentCatalogue] = Untyped(&SetCurrentCatalogue);
    dataManager[kGetEmbedPendingForTagged] = Untyped(&GetEmbedPendingForTagged);
    dataManager[kGetProgramTempFolder] = Untyped(&GetProgramTempFolder);
    SetDataManagerCallbacks(dataManager);

    const UntypedCallback privateFolder[kPrivateFolderCallbackCount] = {};
    SetPrivateFolderCallbacks(privateFolder);
    const UntypedCallback browseScan[kBrowseScanCallbackCount] = {};
    SetBrowseScanCallbacks(browseScan);

    const UntypedCallback browseReport[kBrowseReportCallbackCount] = {
        Untyped(&PostBrowseReport<32770>), Untyped(&PostBrowseReport<32774>), Untyped(&PostBrowseReport<32773>),
        Untyped(&PostBrowseReport<32776>), Untyped(&PostBrowseReport<32777>), Untyped(&PostBrowseReport<32784>),
        Untyped(&PostBrowseReport<32771>), Untyped(&PostBrowseReport<32778>), Untyped(&PostBrowseReport<32785>),
        nullptr,
    };
    SetBrowseReportCallbacks(browseReport);
}
