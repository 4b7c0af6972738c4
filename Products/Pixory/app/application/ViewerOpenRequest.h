#pragma once
// What a Viewer is asked to open, sent with WM_USER+10 (lParam the record);
// a nonzero answer means the Viewer took the files.
#include "framework/win/WinDefs.h"

#include <string>
#include <vector>

constexpr UINT WM_VIEWER_OPEN_REQUEST = WM_USER + 10;

// Also show the other images of the file's folder.
constexpr DWORD kViewerOpenViewAll = 1;
// Open in the Edit tab; together with kViewerOpenDevelop, in the Develop tab.
constexpr DWORD kViewerOpenEdit = 4;
constexpr DWORD kViewerOpenDevelop = 8;

struct ViewerOpenRequest {
    std::vector<std::wstring> paths;
    // The path shown first.
    int index = 0;
    // 0 replaces the Viewer's list.
    int listMode = 0;
    DWORD flags = 0;
};
