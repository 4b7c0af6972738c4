#pragma once
// The program's hidden main window, "Pixory-Tray": it lives from the end of
// start-up to the end of the run (closing it ends the program), owns the
// notification-area icon and its menu, takes the command lines that later
// starts leave in the single-instance mailbox, and on creation starts the
// check of the desktop's file associations. No one sends it a handle to
// wait for on the main thread, so it has no such message: a wait without
// limit there would hang every window.
#include "framework/afx/CWnd.h"

#include <string>

inline constexpr UINT kTrayIconId = 1001;
inline constexpr UINT kTrayNotifyMessage = 0x0400 + 505;   // 1529
inline constexpr UINT kTrayMailboxMessage = 0x0400 + 100;  // 1124, lParam: an owned std::wstring
inline constexpr UINT kTrayScreenCapture = 2109;
inline constexpr UINT kTrayExit = 2110;
inline constexpr UINT kTrayBrowse = 2111;
inline constexpr UINT kTrayNewViewer = 2112;
inline constexpr UINT kTrayAbout = 2113;
inline constexpr UINT kAppAboutCommand = 57664;
inline constexpr UINT kTrayMenuResource = 403;

// What the tray window asks of the rest of the program.
class TrayWindowActions {
public:
    virtual ~TrayWindowActions() = default;
    virtual void BringModeWindowsToFront() = 0;
    virtual void OpenManageWindowGroup() = 0;
    virtual void OpenViewerWindowGroup() = 0;
    // Closes every mode window, each close finished before the next.
    virtual void CloseAllModeWindows() = 0;
    virtual void RunScreenCapture() = 0;
    virtual void ShowAbout() = 0;
    virtual void DispatchMailboxLine(const std::wstring& line) = 0;
    // Stores the file-association answers (any thread; under the options' lock).
    virtual void StoreFileAssociationAnswers(DWORD doNotAskAgain, DWORD option) = 0;
};

class CTrayWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    explicit CTrayWnd(TrayWindowActions& actions) : m_actions(actions) {}
    ~CTrayWnd() override;

    // Creates the never-shown window; nonzero on success.
    BOOL CreateTrayWindow(const std::wstring& associationProfile, const std::wstring& quickViewerPath);
    BOOL AddTrayIcon();
    void RemoveTrayIcon();
    // Whether the icon is in the notification area now.
    bool HasTrayIcon() const { return m_iconShown; }

    UINT taskbarCreatedMessage = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(CREATESTRUCTW* cs);
    void OnDestroy();
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnMailboxLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnUser(WPARAM wParam, LPARAM lParam);
    void OnTrayCommand(UINT id);

private:
    static DWORD VerifyFileAssociationsThread(void* tray);
    void ShowTrayMenu();
    void OnTrayExit();

    TrayWindowActions& m_actions;
    std::wstring m_associationProfile;
    std::wstring m_quickViewerPath;
    // Set by the association check when it has finished; the window waits
    // for it before it goes, so the check never reaches options already
    // released.
    HANDLE m_associationCheckDone = nullptr;
    bool m_iconShown = false;
};
