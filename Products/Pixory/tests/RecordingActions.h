#pragma once
// A recording fake of the command-line and mailbox actions: each call
// appends one entry such as "Files(/a.jpg;edit)" to Calls(), and the answers
// are set by the test.
#include "app/instance/MailboxActions.h"

#include <string>
#include <vector>

class RecordingActions : public MailboxActions {
public:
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

    // The calls so far joined by "|".
    std::wstring Calls() const;
    const std::vector<std::wstring>& CallList() const { return m_calls; }

    int answer = 1;              // what every int action answers
    bool viewerTakesFiles = true;
    bool keepOtherCatalogue = false;
    bool viewerExists = true;
    DWORD viewerStartupMode = 0;
    BOOL viewerViewAll = 0;

private:
    static std::wstring Join(const std::vector<std::wstring>& texts);

    std::vector<std::wstring> m_calls;
};
