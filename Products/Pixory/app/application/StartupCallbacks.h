#pragma once
// The application's entries of the callback tables through which the
// catalogue data manager and the browse requests reach the user interface.
// Start-up registers them once; each entry reaches the program through the
// application object, so it is valid for the whole run.
//
// Entries whose work belongs to subsystems that are not there yet (the
// system-folder marks of a new catalogue, the originals dialogs, the private-folder password dialogs and the view filter's
// operations) stay empty, which the lower layers skip. The category,
// collection and keyword entries answer 0, as for a catalogue without its
// trees.
#include "framework/win/WinDefs.h"

#include <string>

class IDirRefTable;

// Data-manager slots, in table order.
namespace startup_callbacks {

constexpr int kOnEntriesRemoved = 1;
constexpr int kOnEntriesChanged = 2;
constexpr int kCreateNotificationHandlers = 3;
constexpr int kRequestExit = 4;
constexpr int kGetDriveExclusion = 5;
constexpr int kGetShowXmpFiles = 6;
constexpr int kGetExifRotate = 7;
constexpr int kGetSaveOriginals = 8;
constexpr int kGetHighQualityThumbnails = 9;
constexpr int kGetSmartCompare = 10;
constexpr int kGetBackgroundEngine = 11;
constexpr int kBeforeFileOperation = 12;
constexpr int kAfterFileOperation = 13;
constexpr int kApplyCategoriesXml = 14;
constexpr int kApplyCollectionsXml = 15;
constexpr int kApplyKeywords = 16;
constexpr int kShowUnicodeError = 17;
constexpr int kAskOriginalsQuestion = 18;
constexpr int kWarnOriginals = 19;
constexpr int kOnEntryAnnounced = 22;
constexpr int kGetUseRawEmbeddedPreview = 23;
constexpr int kStopWatchingFolder = 24;
constexpr int kRestartWatchingFolder = 25;
constexpr int kGetDefaultCatalogueFolder = 26;
constexpr int kSetCurrentCatalogue = 27;
constexpr int kGetEmbedPendingForTagged = 28;
constexpr int kGetProgramTempFolder = 29;

// The broadcasts to every window group; nothing without the application.
void OnEntriesRemoved(const IDirRefTable* entries);
void OnEntriesChanged(const IDirRefTable* entries, DWORD engineFlag);
void OnEntryAnnounced(const wchar_t* path);
// Around a file operation: running browses stop, and run again after it.
void BeforeFileOperation(void* dataManager, void* request, void* argument, void* result);
void AfterFileOperation();
// `windows` is the caller's table (a std::vector<CModeWnd*>) that it keeps
// from the stop to the restart; the lower layer only holds it.
void StopWatchingFolder(const wchar_t* folder, void* windows);
void RestartWatchingFolder(const wchar_t* folder, void* windows);
// No category, collection or keyword tree exists yet: 0, nothing applied.
LONG ApplyCategoriesXml(void* item, const char* xml, void* unused, LONG option);
LONG ApplyCollectionsXml(void* item, const char* xml, void* unused, LONG option);
LONG ApplyKeywords(void* item, const wchar_t* keywords, void* unused, LONG option);

// Nonzero once the handlers exist and the open windows are attached.
BOOL CreateNotificationHandlers();
// Posts WM_CLOSE to the main window when there is one.
void RequestExit();
// The option getters read the first option set under its group's lock and
// answer the row's default (or leave the out values) without one.
void GetDriveExclusion(LONG* removable, LONG* cdDrives);
LONG GetShowXmpFiles();
LONG GetExifRotate();
LONG GetSaveOriginals();
void GetHighQualityThumbnails(LONG* value);
void GetSmartCompare(LONG* value);
LONG GetUseRawEmbeddedPreview();
LONG GetEmbedPendingForTagged();
// No background engine exists yet: null.
void* GetBackgroundEngine();
// Runs the Unicode error notice modally, while the owner still exists.
void ShowUnicodeError(HWND owner);
// Kind 1 (copying the original failed) or 2 (the originals folder was not
// made): the user's button; any other kind 0 without a box.
int AskOriginalsQuestion(HWND owner, int kind);
void WarnOriginals(const wchar_t* name);
// "<local application data>/Zvk Systems/Catalogs/100Wqt"; unchanged when
// that folder is not known.
void GetDefaultCatalogueFolder(std::wstring& folder);
// Makes the file the current catalogue and the most recent history entry.
void SetCurrentCatalogue(const wchar_t* path);
// Empty until start-up has made the folder.
const wchar_t* GetProgramTempFolder();

// The browse reports: each posts its message to the window that asked for
// the browse while it exists, and answers the posting's result.
template <UINT Message>
BOOL PostBrowseReport(HANDLE window, UINT_PTR firstParameter, LONG_PTR secondParameter);

}  // namespace startup_callbacks

// Fills the callback tables, in the order the lower layers expect them.
void RegisterStartupCallbackTables();
