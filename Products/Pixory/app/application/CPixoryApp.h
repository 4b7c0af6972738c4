#pragma once
// The application object of the main program. It owns what lives for the
// whole run (tray window, window groups, splash, settings key pair, global
// options) and carries out start-up in InitInstance, in an order later
// steps depend on: the language module before any text, the single-instance
// test before any window, the settings keys before the options, the command
// line before the first window group, the tray window last. ExitInstance
// releases in reverse and runs also after a start-up that ended early.
//
// Subsystems that are not there yet are left out at their step, each with a
// note of what stands in: the background engine, action scripts, imaging
// and colour contexts, the catalogue data manager, the keyword cache and
// the usage counters answer as "absent", which their callers already
// handle. The plug-in host, the component manager, the XMP toolkit and the
// image view's companions are started through ProgramServices.
#include "app/application/CSplashFactory.h"
#include "app/application/CDBNotificationHandlers.h"
#include "app/application/CModeWnd.h"
#include "app/application/CTrayWnd.h"
#include "app/application/ModeWindowGroups.h"
#include "app/application/ProgramServices.h"
#include "app/instance/MailboxActions.h"
#include "app/options/CGlobalOptions.h"
#include "app/options/CLockedRef.h"
#include "common/registry/RegistryKey.h"
#include "framework/afx/CWinApp.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

class CPixoryApp : public CWinApp, public MailboxActions, public TrayWindowActions {
public:
    CPixoryApp();
    ~CPixoryApp() override;

    // The Windows-style command line (without the program name) and the
    // program's own path, taken once before start-up.
    void SetStartInfo(std::wstring commandLine, std::filesystem::path programPath);

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG count) override;
    BOOL IsIdleMessage(MSG* msg) override;

    // --- services ---
    // "CrashDetected" under the product key, read per-user first.
    BOOL WasCrashDetected() const;
    // Written per-user only.
    void SetCrashDetected(DWORD value);
    // The catalogue file ("DBFile") before its last "."; empty without one.
    void GetCatalogueBasePath(std::wstring& path);
    // A new reference to the one global option group, made on first use.
    void GetGlobalOptions(CLockedRef<CGlobalOptions>& options);
    void ApplyExceptionFilterOption();
    // Starts the plug-in host once; called before the first window group.
    void InitPlugInHost();
    // True on the user's first run. A query only reads; otherwise the first
    // call records the run ("UserRun" = "1") and the answer holds for the
    // rest of the run, until a window of a group closes (MarkRunBefore).
    BOOL IsFirstRun(BOOL queryOnly);
    void MarkRunBefore() { m_firstRunState = kRunBefore; }

    // Makes the catalogue notification handlers on first use and attaches
    // the open Manage windows, Viewers and Photos windows that have none.
    // 1; 0 only when the registration with the catalogue layer failed.
    BOOL InitCatalogueNotifications();
    CDBNotificationHandlers* NotificationHandlers() const { return m_notificationHandlers.get(); }

    ModeWindowGroups& WindowGroups() { return m_groups; }
    CSplashFactory& SplashFactory() { return m_splash; }
    CTrayWnd& TrayWindow() { return m_tray; }
    ProgramServices& Services() { return m_services; }
    const std::filesystem::path& ProgramTempFolder() const { return m_programTempFolder; }
    // The same folder as text; empty until start-up has made it.
    const std::wstring& ProgramTempFolderText() const { return m_programTempFolderText; }

    // Set by commands whose change needs a new start; shut-down starts the
    // program again (the path taken at start-up, no command line).
    BOOL restartRequested = FALSE;

    // --- CommandLineActions / MailboxActions ---
    int OpenNewManageWindowGroup() override;
    void OpenViewer() override;
    void OpenPhotos() override;
    void CloseAllWindows() override;
    int RequestDeviceFromDetect(const std::wstring& argument) override;
    int RequestStillImageDevice(const std::wstring& device) override;
    int RequestOfflineDiscCatalogue(const std::wstring& argument) override;
    int SyncViewerWithFolder(ModeRequest& request, const std::wstring& text) override;
    bool UseCatalogue(const std::wstring& path) override;
    int Print(const std::vector<std::wstring>& files, bool silent) override;
    int SelectImages(const std::vector<std::wstring>& files) override;
    int OpenFilesInViewer(ModeRequest& request, const std::vector<std::wstring>& files, bool edit,
                          bool develop) override;
    int BrowseFolder(const std::wstring& folder) override;
    void ShowBadCommandLine(const std::wstring& line) override;
    void ShowBusyMessage() override;
    bool GetViewerListOptions(DWORD& startupMode, BOOL& viewAll) override;
    void OpenInViewer(const std::vector<std::wstring>& paths, bool append, bool viewAll) override;

    // --- TrayWindowActions ---
    void BringModeWindowsToFront() override;
    void OpenManageWindowGroup() override;
    void OpenViewerWindowGroup() override;
    void CloseAllModeWindows() override;
    void RunScreenCapture() override;
    void ShowAbout() override;
    void DispatchMailboxLine(const std::wstring& line) override;
    void StoreFileAssociationAnswers(DWORD doNotAskAgain, DWORD option) override;

private:
    // The Viewer of the current group with the command line's viewer
    // settings written into its group's options.
    CModeWnd* GetViewer(ModeRequest& request);
    // Posts the request to the active Manage window, else a new group's;
    // 0 (and the request freed) when there is none.
    int PostDeviceRequest(int kind, const std::wstring& text, UINT message);
    // The Manage window a request goes to: the active one, else a new group's.
    CModeWnd* ActiveOrNewBrowser(BOOL browse);
    // Shows a message of the language module, captioned with the product.
    void ShowProductMessage(UINT id, UINT type, const std::wstring& argument = {});
    bool LoadLanguage();
    bool PassSingleInstanceTest();
    void OpenProductKeys();
    void InstallLowerLayerHooks();
    void CleanUpAfterCrash();
    void RestartProgram() const;
    // Lets the splash paint and time out while start-up is busy.
    void Checkpoint() { m_splash.PumpSplash(); }

    std::wstring m_commandLine;
    std::filesystem::path m_programPath;
    std::wstring m_associationProfile;
    std::filesystem::path m_programTempFolder;
    std::wstring m_programTempFolderText;
    CString m_registryBase;
    std::unique_ptr<CRegistryKey> m_productKeys;
    CLockedRef<CGlobalOptions> m_globalOptions;
    std::wstring m_cataloguePath;
    HMODULE m_languageModule = nullptr;
    BOOL m_oleStarted = FALSE;
    bool m_firstInstance = false;
    // 2 not yet known, 1 run before, 0 first run (recorded in this run).
    static constexpr DWORD kFirstRunUnknown = 2;
    static constexpr DWORD kRunBefore = 1;
    static constexpr DWORD kFirstRun = 0;
    DWORD m_firstRunState = kFirstRunUnknown;
    // Exit code of a start-up that ended early with a reported failure.
    int m_startupFailureCode = 0;
    std::chrono::steady_clock::time_point m_startTime;
    // Declared before the windows, so that it outlives them.
    ProgramServices m_services;
    CSplashFactory m_splash;
    std::unique_ptr<CDBNotificationHandlers> m_notificationHandlers;
    ModeWindowGroups m_groups;
    CTrayWnd m_tray;
};

// The one application object; null before main has made it.
CPixoryApp* ThePixoryApp();
