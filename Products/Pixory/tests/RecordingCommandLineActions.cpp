#include "RecordingCommandLineActions.h"

int RecordingCommandLineActions::OpenNewManageWindowGroup()
{
    m_calls.push_back(L"Manage");
    return answer;
}

void RecordingCommandLineActions::OpenViewer() { m_calls.push_back(L"Viewer"); }

void RecordingCommandLineActions::OpenPhotos() { m_calls.push_back(L"Photos"); }

void RecordingCommandLineActions::CloseAllWindows() { m_calls.push_back(L"Kill"); }

int RecordingCommandLineActions::RequestDeviceFromDetect(const std::wstring& argument)
{
    m_calls.push_back(L"Detect(" + argument + L")");
    return answer;
}

int RecordingCommandLineActions::RequestStillImageDevice(const std::wstring& device)
{
    m_calls.push_back(L"Sti(" + device + L")");
    return answer;
}

int RecordingCommandLineActions::RequestOfflineDiscCatalogue(const std::wstring& argument)
{
    m_calls.push_back(L"Offline(" + argument + L")");
    return answer;
}

int RecordingCommandLineActions::SyncViewerWithFolder(ModeRequest&, const std::wstring& text)
{
    m_calls.push_back(L"Sync(" + text + L")");
    return answer;
}

bool RecordingCommandLineActions::UseCatalogue(const std::wstring& path)
{
    m_calls.push_back(L"Catalogue(" + path + L")");
    return !keepOtherCatalogue;
}

int RecordingCommandLineActions::Print(const std::vector<std::wstring>& files, bool silent)
{
    m_calls.push_back(L"Print(" + Join(files) + (silent ? L";silent)" : L")"));
    return 0;
}

int RecordingCommandLineActions::SelectImages(const std::vector<std::wstring>& files)
{
    m_calls.push_back(L"Select(" + Join(files) + L")");
    return answer;
}

int RecordingCommandLineActions::OpenFilesInViewer(ModeRequest&, const std::vector<std::wstring>& files, bool edit,
                                                   bool develop)
{
    m_calls.push_back(L"Files(" + Join(files) + (edit ? L";edit" : L"") + (develop ? L";develop" : L"") + L")");
    return viewerTakesFiles ? 1 : 0;
}

int RecordingCommandLineActions::BrowseFolder(const std::wstring& folder)
{
    m_calls.push_back(L"Browse(" + folder + L")");
    return answer;
}

void RecordingCommandLineActions::ShowBadCommandLine(const std::wstring& line)
{
    m_calls.push_back(L"Bad(" + line + L")");
}

std::wstring RecordingCommandLineActions::Calls() const
{
    std::wstring text;
    for (const std::wstring& call : m_calls)
        text += (text.empty() ? L"" : L"|") + call;
    return text;
}

std::wstring RecordingCommandLineActions::Join(const std::vector<std::wstring>& texts)
{
    std::wstring text;
    for (const std::wstring& item : texts)
        text += (text.empty() ? L"" : L",") + item;
    return text;
}
