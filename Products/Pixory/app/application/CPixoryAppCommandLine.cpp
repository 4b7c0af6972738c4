// The application's side of the command line: what each form of the
// grammar opens, switches, posts or shows. Everything runs on the main
// thread, from start-up or from a mailbox line.
#include "app/application/CModeStandInFrame.h"
#include "app/application/CPixoryApp.h"
#include "app/application/DeviceRequest.h"
#include "app/application/PrintFileList.h"
#include "app/application/ViewerOpenRequest.h"
#include "app/cmdline/QuotedTexts.h"
#include "app/options/CViewerOptions.h"
#include "common/diagnostics/DebugTrace.h"
#include "common/text/CaseFold.h"
#include "common/text/WindowsFormat.h"
#include "common/product/ProductIdentity.h"
#include "commonui/window/WindowPlacement.h"
#include "framework/res/Resources.h"
#include "framework/user/Foreground.h"
#include "framework/user/MessageBox.h"
#include "framework/user/Messaging.h"
#include "framework/user/ScrollBars.h"
#include "framework/user/Window.h"

#include <cwctype>
#include <memory>
#include <vector>

namespace {

constexpr UINT kSyncWithoutFolderMessage = 1078;
constexpr UINT kPrintWithoutFileMessage = 1079;
constexpr UINT kBadCommandLineMessage = 1080;
constexpr UINT kSyncFailedMessage = 1081;

void BringToFront(HWND hwnd)
{
    ::SetForegroundWindow(hwnd);
    ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool IsDriveText(const std::wstring& text)
{
    return text.size() >= 2 && std::iswalpha(static_cast<wint_t>(text[0])) && text[1] == L':';
}


}  // namespace

void CPixoryApp::ShowProductMessage(UINT id, UINT type, const std::wstring& argument)
{
    // The text is the module's format with the argument; a longer text is cut.
    const std::wstring format = LoadResourceString(id);
    std::vector<wchar_t> buffer(format.size() + argument.size() + 80);
    SPrintfW(buffer.data(), buffer.size(), format.c_str(), argument.c_str());
    const std::wstring text = buffer.data();
    DebugTrace(L"Message %u: %ls\n", id, text.c_str());
    ::MessageBoxW(nullptr, text.c_str(), product::kProductName, type);
}

int CPixoryApp::OpenNewManageWindowGroup()
{
    CModeWnd* window = m_groups.OpenManageWindowGroup({}, TRUE);
    if (!window)
        return 0;
    m_splash.CloseSplash(window);
    BringToFront(window->m_hWnd);
    return 1;
}

void CPixoryApp::OpenViewer()
{
    CModeWnd* viewer = m_groups.OpenViewerWindowGroup(FALSE);
    if (!viewer)
        return;
    m_splash.CloseSplash(viewer);
    ::SetFocus(viewer->m_hWnd);
    BringToFront(viewer->m_hWnd);
    DebugTrace(L"Viewer shown\n");
}

void CPixoryApp::OpenPhotos()
{
    m_groups.SetCurrentMode(kModePhotos);
    CModeWnd* photos = m_groups.OpenPhotosWindowGroup();
    if (!photos)
        return;
    m_splash.CloseSplash(photos);
    ::RestoreModeWindowPlacement(product::kProductKey, photos->m_hWnd, SW_SHOWMAXIMIZED);
    ::RedrawWindow(photos->m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    ::SetFocus(photos->m_hWnd);
    BringToFront(photos->m_hWnd);
    DebugTrace(L"Photos shown\n");
}

void CPixoryApp::CloseAllWindows()
{
    m_groups.ForEachModeWindow([](CModeWnd* window) {
        if (window->m_hWnd)
            ::SendMessageW(window->m_hWnd, WM_CLOSE, 0, 0);
    });
    if (m_tray.m_hWnd)
        m_tray.SendMessage(WM_CLOSE);
}

CModeWnd* CPixoryApp::ActiveOrNewBrowser(BOOL browse)
{
    if (CModeWnd* browser = m_groups.FindActiveBrowser())
        return browser;
    CModeWnd* browser = m_groups.OpenManageWindowGroup({}, browse);
    if (browser)
        m_splash.CloseSplash(browser);
    return browser;
}

int CPixoryApp::PostDeviceRequest(int kind, const std::wstring& text, UINT message)
{
    auto request = std::make_unique<DeviceRequest>();
    request->kind = kind;
    request->text = text;
    CModeWnd* browser = ActiveOrNewBrowser(TRUE);
    if (!browser)
        return 0;
    return PostOwned(browser->m_hWnd, message, 0, std::move(request)) ? 1 : 0;
}

// No import runs in a Manage window yet, so a device request always goes.
int CPixoryApp::RequestDeviceFromDetect(const std::wstring& argument)
{
    if (CompareNoCase(argument.substr(0, 4).c_str(), L"wia:") == 0)
        return PostDeviceRequest(1, argument.substr(4), WM_DEVICE_REQUEST);
    if (IsDriveText(argument))
        return PostDeviceRequest(0, argument, WM_DEVICE_REQUEST);
    return 0;
}

int CPixoryApp::RequestStillImageDevice(const std::wstring& device)
{
    return PostDeviceRequest(1, device, WM_DEVICE_REQUEST);
}

int CPixoryApp::RequestOfflineDiscCatalogue(const std::wstring& argument)
{
    const std::vector<QuotedText> texts = FindQuotedTexts(argument);
    if (texts.empty() || !IsDriveText(texts.front().content))
        return 0;
    return PostDeviceRequest(0, texts.front().content, WM_OFFLINE_DISC_REQUEST);
}

CModeWnd* CPixoryApp::GetViewer(ModeRequest& request)
{
    CModeWnd* viewer = m_groups.OpenViewerWindowGroup(FALSE);
    if (!viewer)
        return nullptr;
    m_splash.CloseSplash(viewer);
    // Only the receiving group's option object changes; it reaches the
    // registry when that object is saved.
    auto options = viewer->GetOptions()->GetViewerOptions();
    auto guard = options.GetGuard();
    if (request.slideShow)
        guard->ViewerSSAuto = 2;
    if (request.fullScreen)
        guard->ViewerFullScreenMode = 1;
    if (request.sequenceSet)
        guard->ViewerSSSequenceMode = request.sequenceOrder;
    DebugTrace(L"Viewer options: full screen %ld, slide show %ld, sequence %ld\n",
               static_cast<long>(guard->ViewerFullScreenMode), static_cast<long>(guard->ViewerSSAuto),
               static_cast<long>(guard->ViewerSSSequenceMode));
    return viewer;
}

int CPixoryApp::SyncViewerWithFolder(ModeRequest& request, const std::wstring& text)
{
    const std::vector<QuotedText> texts = FindQuotedTexts(text);
    if (texts.empty()) {
        ShowProductMessage(kSyncWithoutFolderMessage, MB_OK);
        return 0;
    }
    CModeWnd* viewer = GetViewer(request);
    if (!viewer || !static_cast<CModeStandInFrame*>(viewer)->StartFolderSync(texts.front().content)) {
        ShowProductMessage(kSyncFailedMessage, MB_OK);
        return 0;
    }
    if (!::IsWindowVisible(viewer->m_hWnd))
        ::ShowWindow(viewer->m_hWnd, SW_SHOW);
    ::SetForegroundWindow(viewer->m_hWnd);
    return 1;
}

// No catalogue is open yet, so the one named always becomes the program's.
bool CPixoryApp::UseCatalogue(const std::wstring& path)
{
    std::wstring trimmed = path;
    while (!trimmed.empty() && std::iswspace(static_cast<wint_t>(trimmed.back())))
        trimmed.pop_back();
    while (!trimmed.empty() && std::iswspace(static_cast<wint_t>(trimmed.front())))
        trimmed.erase(trimmed.begin());
    if (trimmed.empty())
        return false;
    CLockedRef<CGlobalOptions> options;
    GetGlobalOptions(options);
    {
        auto guard = options.GetGuard();
        guard->AddToRecentPathList(trimmed.c_str());
        m_cataloguePath = guard->DBFile;
    }
    DebugTrace(L"Catalogue: %ls\n", m_cataloguePath.c_str());
    return true;
}

// The print subsystem is not there yet: the files are gathered and named in
// the trace. The answer is 0 in every case, so a program started only to
// print ends afterwards.
int CPixoryApp::Print(const std::vector<std::wstring>& files, bool silent)
{
    if (files.empty()) {
        ShowProductMessage(kPrintWithoutFileMessage, MB_OK);
        return 0;
    }
    const std::vector<std::wstring> items = ExpandPrintPaths(files);
    DebugTrace(L"Print request%ls: %zu files\n", silent ? L" (silent)" : L"", items.size());
    for (const std::wstring& item : items)
        DebugTrace(L"Print file: %ls\n", item.c_str());
    return 0;
}

int CPixoryApp::SelectImages(const std::vector<std::wstring>& files)
{
    CModeWnd* browser = ActiveOrNewBrowser(FALSE);
    if (!browser)
        return 0;
    static_cast<CModeStandInFrame*>(browser)->SelectEntry(files.empty() ? std::wstring() : files.front());
    BringToFront(browser->m_hWnd);
    if (::IsIconic(browser->m_hWnd))
        ::ShowWindow(browser->m_hWnd, SW_RESTORE);
    return 1;
}

int CPixoryApp::OpenFilesInViewer(ModeRequest& request, const std::vector<std::wstring>& files, bool edit,
                                  bool develop)
{
    CModeWnd* viewer = GetViewer(request);
    if (!viewer || files.empty())
        return 0;
    ViewerOpenRequest open;
    open.paths = files;
    if (files.size() == 1) {
        auto options = viewer->GetOptions()->GetViewerOptions();
        if (options.GetGuard()->ViewerViewAll)
            open.flags |= kViewerOpenViewAll;
    }
    if (edit)
        open.flags |= kViewerOpenEdit;
    if (develop)
        open.flags |= kViewerOpenDevelop;
    ::SetForegroundWindow(viewer->m_hWnd);
    return ::SendMessageW(viewer->m_hWnd, WM_VIEWER_OPEN_REQUEST, 0, reinterpret_cast<LPARAM>(&open)) != 0 ? 1 : 0;
}

int CPixoryApp::BrowseFolder(const std::wstring& folder)
{
    CModeWnd* browser = ActiveOrNewBrowser(TRUE);
    if (!browser)
        return 0;
    static_cast<CModeStandInFrame*>(browser)->BrowseToPath(folder);
    BringToFront(browser->m_hWnd);
    if (::IsIconic(browser->m_hWnd))
        ::ShowWindow(browser->m_hWnd, SW_RESTORE);
    return 1;
}

void CPixoryApp::ShowBadCommandLine(const std::wstring& line)
{
    ShowProductMessage(kBadCommandLineMessage, MB_OK | MB_ICONEXCLAMATION, line);
}
