#include "app/application/CModeStandInFrame.h"

#include "app/application/DeviceRequest.h"
#include "app/application/ModeWindowBroadcasts.h"
#include "app/application/ViewerOpenRequest.h"
#include "common/diagnostics/DebugTrace.h"
#include "framework/gdi/Drawing.h"
#include "framework/res/Resources.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "plugins/components/CIDirRefTable.h"

#include <memory>

namespace {
constexpr UINT kTitleString = 1034;

// The switch command whose prompt names the mode.
UINT NameStringOf(int modeNumber)
{
    static constexpr UINT kNames[] = {ID_MODE_MANAGE, ID_MODE_VIEW,   ID_MODE_DEVELOP,  ID_MODE_EDIT,
                                      ID_MODE_ONLINE, ID_MODE_PHOTOS, ID_MODE_DASHBOARD};
    return modeNumber >= 0 && modeNumber <= kModeDashboard ? kNames[modeNumber] : ID_MODE_MANAGE;
}
}  // namespace

BEGIN_MESSAGE_MAP(CModeStandInFrame, CModeWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_VIEWER_OPEN_REQUEST, OnViewerOpenRequest)
    ON_MESSAGE(WM_DEVICE_REQUEST, OnDeviceRequest)
    ON_MESSAGE(WM_OFFLINE_DISC_REQUEST, OnOfflineDiscRequest)
    ON_MESSAGE(WM_ENTRIES_CHANGED, OnEntriesChanged)
    ON_MESSAGE(WM_ENTRY_ANNOUNCED, OnEntryAnnounced)
END_MESSAGE_MAP()

BOOL CModeStandInFrame::CreateFrame(CWnd* parent)
{
    const std::wstring title = LoadResourceString(kTitleString);
    return Create(nullptr, title.c_str(), WS_OVERLAPPEDWINDOW, rectDefault, parent);
}

int CModeStandInFrame::CurrentModeNumber() const
{
    switch (m_kind) {
    case ModeKind::Viewer:
        return m_viewerMode;
    case ModeKind::Photos:
        return kModePhotos;
    case ModeKind::Online:
        return kModeOnline;
    case ModeKind::Dashboard:
        return kModeDashboard;
    default:
        return kModeManage;
    }
}

void CModeStandInFrame::OnModeActivated(int modeNumber)
{
    if (m_kind == ModeKind::Viewer && KindOfMode(modeNumber) == ModeKind::Viewer && m_viewerMode != modeNumber) {
        m_viewerMode = modeNumber;
        if (m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    CModeWnd::OnModeActivated(CurrentModeNumber());
}

void CModeStandInFrame::BrowseToPath(const std::wstring& path)
{
    DebugTrace(L"Manage browse: %ls\n", path.c_str());
    if (!path.empty()) {
        m_folder = path;
        m_watching = true;
    }
}

void CModeStandInFrame::SelectEntry(const std::wstring& path) { DebugTrace(L"Manage select: %ls\n", path.c_str()); }

BOOL CModeStandInFrame::StartFolderSync(const std::wstring& path)
{
    DebugTrace(L"Viewer folder sync not available: %ls\n", path.c_str());
    return FALSE;
}

LRESULT CModeStandInFrame::OnViewerOpenRequest(WPARAM, LPARAM lParam)
{
    const auto* request = reinterpret_cast<const ViewerOpenRequest*>(lParam);
    if (m_kind != ModeKind::Viewer || !request || request->paths.empty())
        return 0;
    if ((request->flags & kViewerOpenEdit) != 0)
        OnModeActivated((request->flags & kViewerOpenDevelop) != 0 ? kModeDevelop : kModeEdit);
    DebugTrace(L"Viewer open request: flags %lu, %zu files, first %ls\n", static_cast<unsigned long>(request->flags),
               request->paths.size(), request->paths.front().c_str());
    return 1;
}

LRESULT CModeStandInFrame::OnDeviceRequest(WPARAM, LPARAM lParam)
{
    const std::unique_ptr<DeviceRequest> request = AdoptPosted<DeviceRequest>(lParam);
    if (request)
        DebugTrace(L"Manage device request: kind %d, %ls\n", request->kind, request->text.c_str());
    return 0;
}

LRESULT CModeStandInFrame::OnOfflineDiscRequest(WPARAM, LPARAM lParam)
{
    const std::unique_ptr<DeviceRequest> request = AdoptPosted<DeviceRequest>(lParam);
    if (request)
        DebugTrace(L"Manage offline disc request: %ls\n", request->text.c_str());
    return 0;
}

void CModeStandInFrame::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    const std::wstring name = LoadResourceString(NameStringOf(CurrentModeNumber()));
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::EndPaint(m_hWnd, &paint);
}

void CModeStandInFrame::Note(std::wstring note)
{
    DebugTrace(L"%ls: %ls\n", m_kind == ModeKind::Manage ? L"Manage" : L"Mode window", note.c_str());
    m_notes.push_back(std::move(note));
}

void CModeStandInFrame::OnEntriesAdded(const std::wstring& folder, const IDirRefTable& entries, DWORD flags)
{
    Note(L"added " + std::to_wstring(entries.GetCount()) + L" to " + folder + L" flags " + std::to_wstring(flags));
}

void CModeStandInFrame::OnEntriesRemoved(const IDirRefTable& entries)
{
    Note(L"removed " + std::to_wstring(entries.GetCount()));
}

void CModeStandInFrame::OnEntrySwapped(const std::wstring& oldPath, const std::wstring& newPath)
{
    Note(L"swapped " + oldPath + L" for " + newPath);
}

void CModeStandInFrame::OnEntriesReplaced(const PathReplacementMap& replacements, BOOL& rescan)
{
    Note(L"replaced " + std::to_wstring(replacements.size()) + (rescan ? L", rescanning" : L""));
    if (m_kind == ModeKind::Manage)
        rescan = FALSE;
}

void CModeStandInFrame::OnPathsRenamed(const PathReplacementMap& renames)
{
    Note(L"renamed " + std::to_wstring(renames.size()));
}

void CModeStandInFrame::OnVolumeChanged(const std::wstring& oldPath, const std::wstring& newPath)
{
    Note(L"volume " + oldPath + L" is now " + newPath);
}

BOOL CModeStandInFrame::SuspendFolderWatch(const std::wstring& folder)
{
    if (m_kind != ModeKind::Manage || !m_watching || folder != m_folder)
        return FALSE;
    m_watching = false;
    Note(L"stopped watching " + folder);
    return TRUE;
}

void CModeStandInFrame::ResumeFolderWatch(const std::wstring& folder)
{
    if (m_kind != ModeKind::Manage || folder != m_folder)
        return;
    m_watching = true;
    Note(L"watching " + folder);
}

LRESULT CModeStandInFrame::OnEntriesChanged(WPARAM, LPARAM lParam)
{
    const std::unique_ptr<CIDirRefTable> table = AdoptPosted<CIDirRefTable>(lParam);
    if (table)
        Note(L"changed " + std::to_wstring(table->GetCount()));
    return 0;
}

LRESULT CModeStandInFrame::OnEntryAnnounced(WPARAM, LPARAM lParam)
{
    const std::unique_ptr<CIDirRefTable> table = AdoptPosted<CIDirRefTable>(lParam);
    if (table)
        Note(L"announced " + std::to_wstring(table->GetCount()));
    return 0;
}
