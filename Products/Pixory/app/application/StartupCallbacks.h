#pragma once
// The application's entries of the callback tables through which the
// catalogue data manager and the browse requests reach the user interface.
// Start-up registers them once; each entry reaches the program through the
// application object, so it is valid for the whole run.
//
// Entries whose work belongs to subsystems that are not there yet (the
// catalogue broadcasts, the category, collection and keyword trees, the
// originals dialogs, the private-folder password dialogs and the view
// filter's operations) stay empty, which the lower layers skip.
#include "framework/win/WinDefs.h"

#include <string>

// Data-manager slots, in table order.
namespace startup_callbacks {

constexpr int kCreateNotificationHandlers = 3;
constexpr int kRequestExit = 4;
constexpr int kGetDriveExclusion = 5;
constexpr int kGetShowXmpFiles = 6;
constexpr int kGetExifRotate = 7;
constexpr int kGetSaveOriginals = 8;
constexpr int kGetHighQualityThumbnails = 9;
constexpr int kGetSmartCompare = 10;
constexpr int kGetBackgroundEngine = 11;
constexpr int kAskOriginalsQuestion = 18;
constexpr int kWarnOriginals = 19;
constexpr int kGetUseRawEmbeddedPreview = 23;
constexpr int kGetDefaultCatalogueFolder = 26;
constexpr int kSetCurrentCatalogue = 27;
constexpr int kGetEmbedPendingForTagged = 28;
constexpr int kGetProgramTempFolder = 29;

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
