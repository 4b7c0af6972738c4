#include "app/application/CPixoryApp.h"

#include "app/application/CSplashWnd.h"
#include "app/application/LanguageModule.h"
#include "app/application/LowerLayerHooks.h"
#include "app/application/TempFolderFiles.h"
#include "app/cmdline/ParseCommandLine.h"
#include "app/crash/CrashReportHandler.h"
#include "app/globals/ImportControllerHolder.h"
#include "app/instance/InstanceMailbox.h"
#include "app/migration/SettingsMigration.h"
#include "common/diagnostics/DebugTrace.h"
#include "common/product/ProductIdentity.h"
#include "common/threads/ThreadLib.h"
#include "framework/afx/AfxMessageBox.h"
#include "framework/afx/AfxResources.h"
#include "framework/afx/CFrameWnd.h"
#include "framework/res/Resources.h"
#include "framework/shell/NotifyIcon.h"
#include "framework/user/Foreground.h"
#include "framework/user/MessageBox.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "platform/CodePages.h"
#include "platform/ThreadLocale.h"
#include "platform/UserFolders.h"
#include "platform/registry/RegistryRecovery.h"

#include <spawn.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cwctype>
#include <memory>

extern char** environ;

namespace {

std::atomic<CPixoryApp*> g_pixoryApp{nullptr};

constexpr UINT kSseMessage = 387;
constexpr UINT kApplicationNameString = 57344;
constexpr UINT kWorkspaceString = 2387;
constexpr wchar_t kFrameworkRegistryKey[] = L"Zvk Systems";
// The product edition in the window framework's registry base.
constexpr wchar_t kEditionCode[] = L"Std";
constexpr wchar_t kCrashDetectedValue[] = L"CrashDetected";
constexpr wchar_t kUserRunValue[] = L"UserRun";

bool IsKillOnly(const std::wstring& line)
{
    const std::wstring kill = L"/kill";
    if (line.size() != kill.size())
        return false;
    for (std::size_t i = 0; i < kill.size(); ++i) {
        if (std::towlower(line[i]) != static_cast<wint_t>(kill[i]))
            return false;
    }
    return true;
}

// The product key as the run-bookkeeping values use it: read per-user, then
// machine-wide; written per-user only (the machine hive is never written).
void OpenRunKey(CRegistryKey& key)
{
    key.SetReadKey(HKEY_CURRENT_USER, product::kProductKey);
    key.SetFallbackReadKey(HKEY_LOCAL_MACHINE, product::kProductKey);
    key.SetWriteKey(HKEY_CURRENT_USER, product::kProductKey);
}

void TellOfRegistryRecoveries()
{
    for (const RegistryRecoveryNotice& notice : TakeRegistryRecoveryNotices()) {
        const char* what = notice.kind == RegistryRecovery::RestoredFromBackup
                               ? "was restored from its last backup"
                               : "could not be restored and starts empty";
        std::fprintf(stderr, "%ls: the settings file %s was damaged and %s; the damaged file was kept as %s\n",
                     product::kProductName, notice.hivePath.c_str(), what, notice.setAsidePath.c_str());
    }
}

}  // namespace

CPixoryApp* ThePixoryApp() { return g_pixoryApp.load(); }

CPixoryApp::CPixoryApp() : CWinApp(product::kProductName), m_tray(*this)
{
    g_pixoryApp = this;
}

CPixoryApp::~CPixoryApp()
{
    m_splash.CloseSplash(nullptr);
    CPixoryApp* self = this;
    g_pixoryApp.compare_exchange_strong(self, nullptr);
}

void CPixoryApp::SetStartInfo(std::wstring commandLine, std::filesystem::path programPath)
{
    m_commandLine = std::move(commandLine);
    m_programPath = std::move(programPath);
    m_lpCmdLine = m_commandLine.c_str();
}

BOOL CPixoryApp::InitInstance()
{
    DebugTrace(L"\nPixory starting...\n");
    // The crash filter is in place since the first line of main. OpenMP,
    // GDI+ and wheel routing have no part here: nothing in this program
    // uses OpenMP or GDI+, and the framework routes the wheel to the focus
    // window itself.
    if (!LoadLanguage())
        return FALSE;
    if (m_commandLine.empty())
        m_splash.ShowSplash(RUNTIME_CLASS(CMySplashWnd), 0);
    if (!__builtin_cpu_supports("sse")) {
        AfxMessageBox(kSseMessage, MB_OK);
        return FALSE;
    }
    std::setlocale(LC_CTYPE, "");
    if (!m_programPath.empty() && chdir(m_programPath.parent_path().c_str()) != 0)
        DebugTrace(L"Pixory: the program folder could not become the current folder\n");
    if (!PassSingleInstanceTest())
        return FALSE;
    TellOfRegistryRecoveries();
    if (TakePendingCrashNotice())
        std::fprintf(stderr, "%ls ended unexpectedly last time; a crash report is in %s\n", product::kProductName,
                     CrashReportFolder().c_str());
    Checkpoint();

    // Window ghosting, OLE, common controls, ActiveX hosting and the OS
    // version flags have no meaning on this platform; the OLE-started flag
    // marks the point after which shut-down releases the run's objects.
    OpenProductKeys();
    ApplyExceptionFilterOption();
    m_oleStarted = TRUE;
    const std::filesystem::path profile = m_programPath.parent_path() / WideToUtf8(product::kAssociationFileName);
    std::error_code error;
    m_associationProfile = std::filesystem::is_regular_file(profile, error) ? Utf8ToWide(profile.string())
                                                                              : product::kAssociationFileName;
    if (const std::wstring name = LoadResourceString(kApplicationNameString); !name.empty())
        m_strAppName = name.c_str();
    SetRegistryKey(kFrameworkRegistryKey);
    m_registryBase = (std::wstring(product::kLayoutVersion) + L"\\" + kEditionCode + L"\\" +
                      LoadResourceString(kWorkspaceString))
                         .c_str();
    {
        CLockedRef<CGlobalOptions> globalOptions;
        GetGlobalOptions(globalOptions);
        MigrateActionsPath(globalOptions);
    }
    InstallLowerLayerHooks();
    m_services.StartMetadataAndViews(m_languageModule);
    Checkpoint();

    m_programTempFolder = CreateProgramTempFolder();
    m_programTempFolderText = Utf8ToWide(m_programTempFolder.string());
    if (WasCrashDetected())
        CleanUpAfterCrash();
    else
        SetCrashDetected(1);
    m_services.StartImageBuffers();
    Checkpoint();

    MigrateOldSettings();
    // The first group of the run, whether the command line or a later
    // request makes it, starts the plug-in host.
    m_groups.SetPrepareGroup([this] { InitPlugInHost(); });
    ModeRequest request{};
    const int result = ParseCommandLine(request, m_commandLine, *this);
    Checkpoint();
    m_services.LoadComponents();
    m_services.BindHostAdapter(m_hInstance, nullptr, m_groups.FirstOptions());

    m_groups.SetStaysInTray([this] {
        CLockedRef<CGlobalOptions> options;
        GetGlobalOptions(options);
        const bool runInTray = options.GetGuard()->RunInTray != 0;
        return runInTray && m_tray.HasTrayIcon();
    });
    m_groups.SetOnGroupClosed([this] { MarkRunBefore(); });
    m_groups.SetSaveGlobalOptions([this] {
        CLockedRef<CGlobalOptions> options;
        GetGlobalOptions(options);
        options.GetGuard()->Save();
    });
    if (!m_tray.CreateTrayWindow(m_associationProfile, Utf8ToWide(product::QuickViewerPath().string()))) {
        std::fprintf(stderr, "%ls: the main window could not be made\n", product::kProductName);
        m_startupFailureCode = 1;
        return FALSE;
    }
    m_pMainWnd = &m_tray;
    // A start that asked only to run in the tray shows a window after all
    // when the desktop has no notification area: nothing else could bring
    // the program back.
    if (result && m_groups.Empty() && !IsNotificationAreaAvailable())
        OpenNewManageWindowGroup();

    InstanceMailbox& mailbox = TheInstanceMailbox();
    const HWND tray = m_tray.m_hWnd;
    mailbox.SetLinePoster([tray](const std::wstring& line) {
        return PostOwned(tray, kTrayMailboxMessage, 0, std::make_unique<std::wstring>(line)) != FALSE;
    });
    mailbox.ReplayInstanceMailbox();
    m_startTime = std::chrono::steady_clock::now();
    DebugTrace(L"Startup complete.\n");
    return result != 0 ? TRUE : FALSE;
}

bool CPixoryApp::LoadLanguage()
{
    const std::wstring languageId = ReadResourceLanguageId(m_programPath);
    LanguageModuleLoad load = LoadLanguageModule(m_programPath, languageId);
    if (!load.module) {
        // No text can be shown without the module, so the terminal is told.
        std::fprintf(stderr, "%ls cannot start: %ls\n", product::kProductName, load.error.c_str());
        m_startupFailureCode = 1;
        return false;
    }
    m_languageModule = load.module;
    SetThreadLocale(MAKELCID(load.language, SORT_DEFAULT));
    AfxSetResourceHandle(m_languageModule);
    return true;
}

bool CPixoryApp::PassSingleInstanceTest()
{
    InstanceMailbox& mailbox = TheInstanceMailbox();
    mailbox.SetActions(this);
    mailbox.CheckSingleInstance(product::kProductKey, m_commandLine);
    if (!mailbox.isFirstInstance) {
        AllowSetForegroundWindow(ASFW_ANY);
        if (!mailbox.lineDelivered) {
            std::fprintf(stderr, "%ls is already running but did not take this command line; please try again.\n",
                         product::kProductName);
            m_startupFailureCode = 1;
        }
        return false;
    }
    m_firstInstance = true;
    return !IsKillOnly(m_commandLine);
}

void CPixoryApp::OpenProductKeys()
{
    m_productKeys = std::make_unique<CRegistryKey>();
    OpenRunKey(*m_productKeys);
}

void CPixoryApp::InstallLowerLayerHooks() { ::InstallLowerLayerHooks(); }

void CPixoryApp::InitPlugInHost()
{
    if (m_services.IsPlugInHostInitialised())
        return;
    CLockedRef<CGlobalOptions> options;
    GetGlobalOptions(options);
    const bool handleExceptions = options.GetGuard()->UseExceptionFilter != 0;
    m_services.InitPlugInHost(m_languageModule, std::wstring(m_strAppName.GetString()), handleExceptions);
}

void CPixoryApp::CleanUpAfterCrash()
{
    // Work files of the catalogue's tables that a crashed run left behind.
    // Only the private temp folder is cleaned: the catalogue's own folder
    // may be shared or hold files of another program.
    const std::filesystem::path temp = zvk::platform::RuntimeFolder();
    if (temp.empty())
        return;
    for (const wchar_t* pattern : {L"*.dbf", L"*.fpt", L"*.cdx"})
        DeleteFilesByPattern(temp, pattern);
}

int CPixoryApp::ExitInstance()
{
    if (m_productKeys) {
        m_productKeys->Close();
        m_productKeys.reset();
    }
    TheInstanceMailbox().CloseInstanceMailbox();
    if (m_oleStarted) {
        // Each group's Manage window closes its group. A group whose window
        // stays is not asked again: the loop ends rather than spin.
        m_groups.CloseAllWindowGroups();
        // A window that refused to close leaves the handlers before they go.
        for (CModeWnd* window : m_groups.CollectAllModeWindows())
            window->SetNotificationHandlers(nullptr);
        m_groups.SetNotificationHandlers(nullptr);
        m_notificationHandlers.reset();
        SharedStartupRegistryWatcherStop();
        ReleaseImportControllerHolder();
        if (!m_globalOptions.IsEmpty()) {
            CGlobalOptions* options = m_globalOptions.Peek();
            m_globalOptions.Release();
            delete options;  // saves
        }
        m_services.Stop();
    }
    if (m_firstInstance) {
        if (const std::filesystem::path temp = zvk::platform::RuntimeFolder(); !temp.empty())
            DeleteFilesByPattern(temp, L"Zvk*.wav");
    }
    if (restartRequested)
        RestartProgram();
    if (m_languageModule) {
        UnregisterResourceModule(m_languageModule);
        FreeResourceModule(m_languageModule);
        m_languageModule = nullptr;
    }
    if (m_firstInstance) {
        SetCrashDetected(0);
        BackUpRegistryHives();
    }
    ThreadLib::Shutdown();
    const int code = CWinApp::ExitInstance();
    return m_startupFailureCode ? m_startupFailureCode : code;
}

void CPixoryApp::RestartProgram() const
{
    if (m_programPath.empty())
        return;
    const std::string path = m_programPath.string();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        DebugTrace(L"Pixory: the program could not be started again\n");
}

BOOL CPixoryApp::OnIdle(LONG count)
{
    // The file lists and viewers of the window groups take their idle time
    // here once they exist; the stand-in windows have none to take.
    return CWinApp::OnIdle(count);
}

BOOL CPixoryApp::IsIdleMessage(MSG* msg)
{
    if (msg && msg->message == WM_TIMER)
        return FALSE;
    return CWinApp::IsIdleMessage(msg);
}

BOOL CPixoryApp::WasCrashDetected() const
{
    CRegistryKey key;
    OpenRunKey(key);
    return key.ReadDword(kCrashDetectedValue, 0) != 0 ? TRUE : FALSE;
}

void CPixoryApp::SetCrashDetected(DWORD value)
{
    CRegistryKey key;
    OpenRunKey(key);
    key.WriteDword(kCrashDetectedValue, value);
}

BOOL CPixoryApp::IsFirstRun(BOOL queryOnly)
{
    if (m_firstRunState == kFirstRunUnknown) {
        CRegistryKey key;
        OpenRunKey(key);
        std::unique_ptr<wchar_t[]> stored(key.ReadString(kUserRunValue));
        const bool ranBefore = stored && std::wstring(stored.get()) == L"1";
        if (queryOnly)
            return ranBefore ? FALSE : TRUE;
        if (ranBefore) {
            m_firstRunState = kRunBefore;
        } else {
            m_firstRunState = kFirstRun;
            key.WriteString(kUserRunValue, L"1");
        }
    }
    return m_firstRunState == kFirstRun ? TRUE : FALSE;
}

void CPixoryApp::GetCatalogueBasePath(std::wstring& path)
{
    if (m_cataloguePath.empty()) {
        CLockedRef<CGlobalOptions> options;
        GetGlobalOptions(options);
        m_cataloguePath = options.GetGuard()->DBFile;
    }
    const std::size_t dot = m_cataloguePath.rfind(L'.');
    path = dot == std::wstring::npos ? std::wstring() : m_cataloguePath.substr(0, dot);
}

void CPixoryApp::GetGlobalOptions(CLockedRef<CGlobalOptions>& options)
{
    if (m_globalOptions.IsEmpty())
        m_globalOptions.Reset(new CGlobalOptions(product::kProductKey));
    options = m_globalOptions;
}

// The catalogue layer is not there yet, so there is no registration that
// could fail; the handlers only gather the windows.
BOOL CPixoryApp::InitCatalogueNotifications()
{
    if (!m_notificationHandlers)
        m_notificationHandlers = std::make_unique<CDBNotificationHandlers>();
    m_groups.SetNotificationHandlers(m_notificationHandlers.get());
    return 1;
}

void CPixoryApp::ApplyExceptionFilterOption()
{
    CLockedRef<CGlobalOptions> options;
    GetGlobalOptions(options);
    const bool useFilter = options.GetGuard()->UseExceptionFilter != 0;
    SetCrashFilter(useFilter ? CrashFilter::WriteCrashDumpAfterCleanup : CrashFilter::None);
    m_services.SetHandleExceptions(useFilter);
}

// The command-line actions live in CPixoryAppCommandLine.cpp.

void CPixoryApp::ShowBusyMessage()
{
    std::fprintf(stderr, "%ls is busy with a long file operation; the command line was not run\n",
                 product::kProductName);
}

bool CPixoryApp::GetViewerListOptions(DWORD&, BOOL&) { return false; }
void CPixoryApp::OpenInViewer(const std::vector<std::wstring>&, bool, bool) {}

// --- tray window actions ---

void CPixoryApp::BringModeWindowsToFront() { m_groups.BringModeWindowsToFront(); }

void CPixoryApp::OpenManageWindowGroup() { OpenNewManageWindowGroup(); }
void CPixoryApp::OpenViewerWindowGroup() { OpenViewer(); }
void CPixoryApp::CloseAllModeWindows() { m_groups.CloseAllWindowGroups(); }
// The screen capture and the About box come with their own windows later.
void CPixoryApp::RunScreenCapture() {}
void CPixoryApp::ShowAbout() {}

void CPixoryApp::DispatchMailboxLine(const std::wstring& line) { TheInstanceMailbox().DispatchMailboxCommand(line); }

void CPixoryApp::StoreFileAssociationAnswers(DWORD doNotAskAgain, DWORD option)
{
    // Runs on the association check's thread; the holder was made on the
    // main thread during start-up and is only read here.
    CLockedRef<CGlobalOptions> options = m_globalOptions;
    if (options.IsEmpty())
        return;
    auto guard = options.GetGuard();
    guard->FileAssocsDoNotAskMeAgain = static_cast<LONG>(doNotAskAgain);
    guard->FileAssocsOption = static_cast<LONG>(option);
}
