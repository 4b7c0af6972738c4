#include "app/application/LowerLayerHooks.h"

#include "app/application/StartupCallbacks.h"
#include "app/options/OptionsDpi.h"
#include "app/tables/EditLibrarySettings.h"
#include "app/tables/ScreenMetrics.h"
#include "app/tables/StartupSharedObjects.h"
#include "common/diagnostics/SystemErrorText.h"
#include "common/paths/DirectoryTree.h"
#include "commonui/dialogs/ResourceMessageBoxes.h"
#include "commonui/dpi/CDpiScale.h"
#include "commonui/progress/CGenericProgressWindow.h"
#include "commonui/progress/IProgressWindow.h"
#include "framework/afx/AfxMessageBox.h"
#include "framework/afx/CDataExchange.h"
#include "framework/user/MessageBox.h"

#include <string>

namespace {

void ReportFolderError(const wchar_t* caption, int systemError)
{
    std::wstring text;
    if (!zvk::diagnostics::GetSystemErrorText(static_cast<DWORD>(systemError), text))
        text = L"Error " + std::to_wstring(systemError);
    ::MessageBoxW(nullptr, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

void PromptDataExchange(HWND owner, LPCWSTR text)
{
    if (owner)
        ::MessageBoxW(owner, text, L"", MB_OK | MB_ICONEXCLAMATION);
    else
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void InstallLowerLayerHooks()
{
    InstallResourceStringLoader();
    SetFolderErrorReporter(&ReportFolderError);
    SetDataExchangePrompt(&PromptDataExchange);
    // The themed factory comes with the theme; until then the plain one.
    SetProgressFactory(&CGenericProgressFactory::Instance());
    CDpiScale& screen = CDpiScale::Screen();
    screen.ReadScreenDpi();
    ComputeScreenMetrics(ScreenDpiValues{screen.DpiX(), screen.DpiY()});
    OptionsDpi::Set(screen.DpiX(), screen.DpiY());
    LoadFilterDifferenceSetting();
    RegisterStartupCallbackTables();
}

void SharedStartupRegistryWatcherStop() { SharedStartupRegistryWatcher().monitor.Stop(); }
