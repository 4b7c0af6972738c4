#pragma once
// What the window layer keeps about one window. Entries live in the
// process-wide window table (WindowTable) and are touched on the window's
// own thread, except for the fields marked immutable, which other threads
// read to post and send.
#include "framework/user/MessageQueue.h"
#include "framework/user/WindowClass.h"
#include "framework/win/WindowRecords.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

struct WindowEntry {
    // Immutable after creation.
    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    std::shared_ptr<MessageQueue> queue;
    DWORD threadId = 0;
    bool messageOnly = false;

    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;
    HWND parent = nullptr; // null for top-level windows
    HWND owner = nullptr;
    WNDPROC proc = nullptr;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    HMENU menu = nullptr;
    std::wstring text;
    std::vector<BYTE> extraBytes;
    std::map<std::wstring, HANDLE> props;
    std::map<ATOM, HANDLE> atomProps;

    // Window rectangle: in parent-client coordinates for a child, in screen
    // coordinates for a top-level window. The insets give the client area.
    RECT rect{};
    RECT insets{};

    // Children in z-order: the first is the top one (and the first in tab
    // order).
    std::vector<HWND> children;

    // The host widget; owned by the window layer alone (never by CWnd or a
    // parent widget's destruction; see WindowHost).
    QPointer<QWidget> host;
    // The framework object bound to the window (CWnd of the class layer).
    void* boundObject = nullptr;

    // The window's own scroll bars (WS_HSCROLL, WS_VSCROLL).
    SCROLLINFO scroll[2]{{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0}, {sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0}};

    bool destroying = false;
    bool redrawOff = false;
};

// The window table: HWND values are its handles.
namespace WindowTable {
HWND Add(std::shared_ptr<WindowEntry> entry);
std::shared_ptr<WindowEntry> Find(HWND hwnd);
std::shared_ptr<WindowEntry> Remove(HWND hwnd);
std::vector<HWND> All();
} // namespace WindowTable
