#include "RecordingActions.h"

int RecordingActions::OpenNewManageWindowGroup()
{
    m_calls.push_back(L"Manage");
    return answer;
}

void RecordingActions::OpenViewer() { m_calls.push_back(L"Viewer"); }

void RecordingActions::OpenPhotos() { m_calls.push_back(L"Photos"); }

void RecordingActions::CloseAllWindows() { m_calls.push_back(L"Kill"); }

int RecordingActions::RequestDeviceFromDetect(const std::wstring& argument)
{
    m_calls.push_back(L"Detect(" + argument + L")");
    return answer;
}

int RecordingActions::RequestStillImageDevice(const std::wstring& device)
{
    m_calls.push_back(L"Sti(" + device + L")");
    return answer;
}

int RecordingActions::RequestOfflineDiscCatalogue(const std::wstring& argument)
{
    m_calls.push_back(L"Offline(" + argument + L")");
    return answer;
}

int RecordingActions::SyncViewerWithFolder(ModeRequest&, const std::wstring& text)
{
    m_calls.push_back(L"Sync(" + text + L")");
    return answer;
}

bool RecordingActions::UseCatalogue(const std::wstring& path)
{
    m_calls.push_back(L"Catalogue(" + path + L")");
    return !keepOtherCatalogue;
}

int RecordingActions::Print(const std::vector<std::wstring>& files, bool silent)
{
    m_calls.push_back(L"Print(" + Join(files) + (silent ? L";silent)" : L")"));
    return 0;
}

int RecordingActions::SelectImages(const std::vector<std::wstring>& files)
{
    m_calls.push_back(L"Select(" + Join(files) + L")");
    return answer;
}

int RecordingActions::OpenFilesInViewer(ModeRequest&, const std::vector<std::wstring>& files, bool edit,
                                                   bool develop)
{
    m_calls.push_back(L"Files(" + Join(files) + (edit ? L";edit" : L"") + (develop ? L";develop" : L"") + L")");
    return viewerTakesFiles ? 1 : 0;
}

int RecordingActions::BrowseFolder(const std::wstring& folder)
{
    m_calls.push_back(L"Browse(" + folder + L")");
    return answer;
}

void RecordingActions::ShowBadCommandLine(const std::wstring& line)
{
    m_calls.push_back(L"Bad(" + line + L")");
}

void RecordingActions::ShowBusyMessage() { m_calls.push_back(L"Busy"); }

bool RecordingActions::GetViewerListOptions(DWORD& startupMode, BOOL& viewAll)
{
    startupMode = viewerStartupMode;
    viewAll = viewerViewAll;
    return viewerExists;
}

void RecordingActions::OpenInViewer(const std::vector<std::wstring>& paths, bool append, bool viewAll)
{
    m_calls.push_back(L"Open(" + Join(paths) + (append ? L";add" : L"") + (viewAll ? L";all" : L"") + L")");
}

std::wstring RecordingActions::Calls() const
{
    std::wstring text;
    for (const std::wstring& call : m_calls)
        text += (text.empty() ? L"" : L"|") + call;
    return text;
}

std::wstring RecordingActions::Join(const std::vector<std::wstring>& texts)
{
    std::wstring text;
    for (const std::wstring& item : texts)
        text += (text.empty() ? L"" : L",") + item;
    return text;
}
