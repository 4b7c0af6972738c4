#include "TestSupport.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Hooks.h"
#include "framework/user/ScrollBars.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <map>

namespace {

struct Event {
    HWND hwnd;
    UINT message;
    bool operator==(const Event&) const = default;
};
std::vector<Event> g_log;
std::map<HWND, std::string> g_names;

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETMINMAXINFO:
    case WM_NCCREATE:
    case WM_NCCALCSIZE:
    case WM_CREATE:
    case WM_SIZE:
    case WM_MOVE:
    case WM_SHOWWINDOW:
    case WM_DESTROY:
    case WM_NCDESTROY:
    case WM_PARENTNOTIFY:
        g_log.push_back({hwnd, message});
        break;
    default:
        break;
    }
    if (message == WM_CREATE && reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams == reinterpret_cast<void*>(1))
        return -1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::vector<UINT> MessagesOf(HWND hwnd)
{
    std::vector<UINT> out;
    for (const Event& e : g_log)
        if (e.hwnd == hwnd)
            out.push_back(e.message);
    return out;
}

HWND MakeTop(LPVOID param = nullptr, DWORD style = WS_OVERLAPPEDWINDOW)
{
    RegisterTestClass(L"RecordingWindow", RecordingProc);
    return CreateWindowExW(0, L"recordingwindow", L"Top", style, 10, 20, 300, 200, nullptr, nullptr, nullptr, param);
}

HWND MakeChild(HWND parent, int id, DWORD style = WS_CHILD)
{
    return CreateWindowExW(0, L"RecordingWindow", L"", style, 1, 2, 30, 40, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

} // namespace

TEST(Window, CreationSendsItsMessagesInOrder)
{
    Watchdog watchdog;
    g_log.clear();
    HWND top = MakeTop(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(IsWindow(top));
    EXPECT_EQ(MessagesOf(top), (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                                                  WM_MOVE, WM_SHOWWINDOW}));
    EXPECT_EQ(WindowTextOf(top), L"Top");

    g_log.clear();
    HWND child = MakeChild(top, 7);
    ASSERT_TRUE(IsWindow(child));
    // A child gets no min/max question and its parent hears of it.
    EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
    EXPECT_EQ(MessagesOf(top), (std::vector<UINT>{WM_PARENTNOTIFY}));
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(ClassNameOf(child), L"RecordingWindow");
    DestroyWindow(top);
}

TEST(Window, CreateReturningMinusOneFailsAndCleansUp)
{
    Watchdog watchdog;
    g_log.clear();
    HWND none = MakeTop(reinterpret_cast<LPVOID>(1));
    EXPECT_EQ(none, nullptr);
    ASSERT_GE(g_log.size(), 3u);
    HWND failed = g_log.front().hwnd;
    EXPECT_FALSE(IsWindow(failed));
    EXPECT_EQ(g_log[g_log.size() - 2].message, (UINT)WM_DESTROY);
    EXPECT_EQ(g_log.back().message, (UINT)WM_NCDESTROY);
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST(Window, DestructionIsParentFirstThenChildrenFirstAndHandlesGoStale)
{
    Watchdog watchdog;
    HWND top = MakeTop();
    HWND a = MakeChild(top, 1);
    HWND a1 = MakeChild(a, 11);
    HWND b = MakeChild(top, 2);
    HWND owned = CreateWindowExW(0, L"RecordingWindow", L"", WS_POPUP, 0, 0, 5, 5, a, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owned);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top); // the owner is always a top-level window
    g_log.clear();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<Event> destroys, ncdestroys;
    for (const Event& e : g_log) {
        if (e.message == WM_DESTROY)
            destroys.push_back(e);
        if (e.message == WM_NCDESTROY)
            ncdestroys.push_back(e);
    }
    EXPECT_EQ(destroys, (std::vector<Event>{{owned, WM_DESTROY}, {top, WM_DESTROY}, {a, WM_DESTROY},
                                            {a1, WM_DESTROY}, {b, WM_DESTROY}}));
    EXPECT_EQ(ncdestroys, (std::vector<Event>{{owned, WM_NCDESTROY}, {a1, WM_NCDESTROY}, {a, WM_NCDESTROY},
                                              {b, WM_NCDESTROY}, {top, WM_NCDESTROY}}));
    for (HWND h : {top, a, a1, b, owned})
        EXPECT_FALSE(IsWindow(h));
    // Stale handles are refused everywhere, even once the slots are reused.
    HWND reused = MakeTop();
    EXPECT_NE(reused, top);
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_EQ(SendMessageW(top, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(top, WM_USER, 0, 0));
    EXPECT_EQ(GetWindowLongPtrW(top, GWL_STYLE), 0);
    EXPECT_FALSE(SetWindowTextW(top, L"x"));
    DestroyWindow(reused);
}

namespace {
WNDPROC g_previous = nullptr;
LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1)
        return 100 + CallWindowProcW(g_previous, hwnd, message, wParam, lParam);
    return CallWindowProcW(g_previous, hwnd, message, wParam, lParam);
}
LRESULT AnswerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1)
        return 5;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
} // namespace

TEST(Window, SubclassingChainsProceduresAndLongsHoldValues)
{
    Watchdog watchdog;
    RegisterTestClass(L"AnswerWindow", AnswerProc, 16);
    HWND w = CreateWindowExW(0, L"AnswerWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    EXPECT_EQ(SendMessageW(w, WM_USER + 1, 0, 0), 5);
    g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    EXPECT_EQ(g_previous, &AnswerProc);
    EXPECT_EQ(SendMessageW(w, WM_USER + 1, 0, 0), 105);
    EXPECT_EQ(SetWindowLongPtrW(w, 8, 77), 0);
    EXPECT_EQ(GetWindowLongPtrW(w, 8), 77);
    EXPECT_EQ(GetWindowLongPtrW(w, 9), 0); // beyond the extra bytes
    SetWindowLongPtrW(w, GWLP_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtrW(w, GWLP_USERDATA), 1234);
    SetWindowTextW(w, L"Title");
    EXPECT_EQ(WindowTextOf(w), L"Title");
    wchar_t small[3];
    EXPECT_EQ(GetWindowTextW(w, small, 3), 2);
    EXPECT_EQ(std::wstring(small), L"Ti");
    EXPECT_TRUE(SetPropW(w, L"Key", reinterpret_cast<HANDLE>(9)));
    EXPECT_EQ(GetPropW(w, L"Key"), reinterpret_cast<HANDLE>(9));
    EXPECT_EQ(RemovePropW(w, L"Key"), reinterpret_cast<HANDLE>(9));
    EXPECT_EQ(GetPropW(w, L"Key"), nullptr);
    DestroyWindow(w);
}

TEST(Window, TreeGeometryVisibilityEnableFocusAndCapture)
{
    Watchdog watchdog;
    HWND top = MakeTop();
    HWND a = MakeChild(top, 1, WS_CHILD | WS_BORDER | WS_VISIBLE);
    HWND b = MakeChild(top, 2, WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);

    RECT client;
    GetClientRect(a, &client);
    EXPECT_EQ(client.right, 28); // a one-pixel border on each side
    EXPECT_EQ(client.bottom, 38);
    POINT p{0, 0};
    ClientToScreen(a, &p);
    EXPECT_EQ(p.x, 10 + 1 + 1);
    EXPECT_EQ(p.y, 20 + 2 + 1);

    EXPECT_FALSE(IsWindowVisible(a)); // the parent is hidden
    ShowWindow(top, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(a));

    EXPECT_FALSE(EnableWindow(a, FALSE));
    EXPECT_FALSE(IsWindowEnabled(a));
    EXPECT_TRUE(EnableWindow(a, TRUE));

    SetFocus(a);
    EXPECT_EQ(GetFocus(), a);
    EnableWindow(a, FALSE); // disabling the focus window takes the focus away
    EXPECT_EQ(GetFocus(), nullptr);
    SetCapture(b);
    EXPECT_EQ(GetCapture(), b);
    DestroyWindow(b);
    EXPECT_EQ(GetCapture(), nullptr);

    int count = 0;
    EnumChildWindows(
        top, [](HWND, LPARAM lp) { return ++*reinterpret_cast<int*>(lp), TRUE; }, reinterpret_cast<LPARAM>(&count));
    EXPECT_EQ(count, 1);
    DestroyWindow(top);
}

namespace {
HWND g_hookedWindow = nullptr;
LRESULT CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && !g_hookedWindow) {
        g_hookedWindow = reinterpret_cast<HWND>(wParam);
        BindWindowObject(g_hookedWindow, &g_hookedWindow);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
void* g_objectAtNcCreate = nullptr;
LRESULT BindingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        g_objectAtNcCreate = BoundWindowObject(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
} // namespace

// The framework binds its object through the creation hook, so the very
// first message already reaches the object.
TEST(Window, CreationHookRunsBeforeTheFirstMessage)
{
    Watchdog watchdog;
    RegisterTestClass(L"BindingWindow", BindingProc);
    HHOOK hook = SetWindowsHookExW(WH_CBT, CreationHook, nullptr, 0);
    ASSERT_TRUE(hook);
    HWND w = CreateWindowExW(0, L"BindingWindow", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(g_hookedWindow, w);
    EXPECT_EQ(g_objectAtNcCreate, &g_hookedWindow);
    DestroyWindow(w);
}

namespace {
std::atomic<int> g_payloadsFreed{0};
struct Note {
    int value;
    ~Note() { ++g_payloadsFreed; }
};
int g_adoptedValue = 0;
LRESULT NoteProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP + 1) {
        g_adoptedValue = AdoptPosted<Note>(lParam)->value;
        return 0;
    }
    if (message == WM_APP + 3)
        return static_cast<LRESULT>(wParam) * 2;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
} // namespace

TEST(Window, OwnedPayloadsAreFreedOnceWhetherDeliveredPurgedOrRefused)
{
    Watchdog watchdog;
    RegisterTestClass(L"NoteWindow", NoteProc);
    HWND w = CreateWindowExW(0, L"NoteWindow", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    g_payloadsFreed = 0;
    // Delivered and adopted.
    ASSERT_TRUE(PostOwned(w, WM_APP + 1, 0, std::unique_ptr<Note>(new Note{41})));
    // Delivered but not adopted by the handler: freed after dispatch.
    ASSERT_TRUE(PostOwned(w, WM_APP + 2, 0, std::unique_ptr<Note>(new Note{42})));
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    EXPECT_EQ(g_adoptedValue, 41);
    EXPECT_EQ(g_payloadsFreed, 2);
    // Purged at destruction.
    ASSERT_TRUE(PostOwned(w, WM_APP + 2, 0, std::unique_ptr<Note>(new Note{43})));
    DestroyWindow(w);
    EXPECT_EQ(g_payloadsFreed, 3);
    // Refused: the window is gone.
    EXPECT_FALSE(PostOwned(w, WM_APP + 2, 0, std::unique_ptr<Note>(new Note{44})));
    EXPECT_EQ(g_payloadsFreed, 4);
}

TEST(Window, WorkerSendsToAWindowAndWaitsForTheAnswer)
{
    Watchdog watchdog;
    RegisterTestClass(L"NoteWindow", NoteProc);
    HWND w = CreateWindowExW(0, L"NoteWindow", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
    auto answer = std::async(std::launch::async, [w] {
        LRESULT r = SendMessageW(w, WM_APP + 3, 21, 0);
        PostMessageW(w, WM_APP + 4, 0, 0);
        return r;
    });
    MSG msg;
    // The owner thread serves the send while it waits for posted messages.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message != WM_APP + 4)
        DispatchMessageW(&msg);
    EXPECT_EQ(answer.get(), 42);
    DestroyWindow(w);
    // Sending to a destroyed window answers 0 without blocking.
    EXPECT_EQ(std::async(std::launch::async, [w] { return SendMessageW(w, WM_APP + 3, 1, 0); }).get(), 0);
}

TEST(Window, RegisteredMessagesKeepTheirNumbers)
{
    const UINT a = RegisterWindowMessageW(L"PixoryTestMessage");
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageW(L"PixoryTestMessage"), a);
    EXPECT_NE(RegisterWindowMessageW(L"PixoryOtherMessage"), a);
    EXPECT_EQ(RegisterWindowMessageW(L""), 0u);
}

// Calls that touch the host from a worker run on the window's thread.
TEST(Window, WidgetCallsFromWorkersRunOnTheWindowThread)
{
    Watchdog watchdog;
    TestApplication();
    HWND top = MakeTop();
    ASSERT_TRUE(top);
    std::atomic<bool> done{false};
    auto worker = std::async(std::launch::async, [&] {
        ShowWindow(top, SW_SHOW);
        SetWindowPos(top, nullptr, 5, 6, 70, 80, SWP_NOZORDER);
        RECT r{0, 0, 10, 10};
        InvalidateRect(top, &r, TRUE);
        done = true;
        PostMessageW(top, WM_NULL, 0, 0);
    });
    // The worker's calls are served while this thread waits for messages.
    MSG msg;
    while (!done && GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    worker.get();
    EXPECT_TRUE(IsWindowVisible(top));
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right - r.left, 70);
    DestroyWindow(top);
}

TEST(Window, ScrollBarsOfAWindowKeepTheirStateAndClampThePosition)
{
    Watchdog watchdog;
    HWND top = MakeTop(nullptr, WS_OVERLAPPEDWINDOW | WS_VSCROLL);
    ASSERT_TRUE(top);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 200, 0};
    EXPECT_EQ(SetScrollInfo(top, SB_VERT, &info, FALSE), 90); // max - page + 1
    EXPECT_EQ(GetScrollPos(top, SB_VERT), 90);
    EXPECT_EQ(SetScrollPos(top, SB_VERT, -5, FALSE), 90);
    EXPECT_EQ(GetScrollPos(top, SB_VERT), 0);
    int low = -1, high = -1;
    ASSERT_TRUE(GetScrollRange(top, SB_VERT, &low, &high));
    EXPECT_EQ(high, 99);
    EXPECT_EQ(GetScrollPos(top, SB_HORZ), 0); // the other bar is separate
    ASSERT_TRUE(ShowScrollBar(top, SB_HORZ, TRUE));
    EXPECT_TRUE(GetWindowLongW(top, GWL_STYLE) & WS_HSCROLL);
    EXPECT_TRUE(RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN));
    DestroyWindow(top);
}

// A placement stored as its 44 bytes and given back restores the window.
TEST(Window, PlacementRoundTripsThroughItsStoredBytes)
{
    Watchdog watchdog;
    HWND a = MakeTop();
    HWND b = MakeTop();
    SetWindowPos(a, nullptr, 30, 40, 300, 200, SWP_NOZORDER);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(a, &wp));
    unsigned char stored[sizeof(WINDOWPLACEMENT)];
    std::memcpy(stored, &wp, sizeof stored);
    WINDOWPLACEMENT back;
    std::memcpy(&back, stored, sizeof back);
    ASSERT_TRUE(SetWindowPlacement(b, &back));
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    EXPECT_EQ(ra.left, rb.left);
    EXPECT_EQ(ra.bottom, rb.bottom);
    back.length = 40;
    EXPECT_FALSE(SetWindowPlacement(b, &back));
    DestroyWindow(a);
    DestroyWindow(b);
}
