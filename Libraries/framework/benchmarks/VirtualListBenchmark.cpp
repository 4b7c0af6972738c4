// Painting one screen of a virtual report list and scrolling it by a page.
// The reference runs have 1,000 rows instead of 100,000: equal figures show
// that the cost follows the visible rows, not the count.
#include "framework/comctl/Controls.h"
#include "framework/comctl/ListView.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"

#include <benchmark/benchmark.h>

#include <cwchar>

namespace {

int g_asked = 0; // display requests answered

LRESULT ListOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFOW) {
        auto& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
        ++g_asked;
        if (item.mask & LVIF_TEXT)
            swprintf(item.pszText, static_cast<size_t>(item.cchTextMax), L"IMG_%05d.JPG %d", item.iItem, item.iSubItem);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// An 800 x 600 report list of `rows` virtual rows in three columns.
struct VirtualList {
    HWND owner = nullptr;
    HWND list = nullptr;

    explicit VirtualList(int rows)
    {
        RegisterControlClasses();
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ListOwnerProc;
        wc.lpszClassName = L"BenchListOwner";
        RegisterClassExW(&wc);
        owner = CreateWindowExW(0, L"BenchListOwner", L"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                                nullptr, nullptr);
        list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_REPORT | LVS_OWNERDATA, 0, 0,
                               800, 600, owner, nullptr, nullptr, nullptr);
        SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        for (int c = 0; c < 3; ++c) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<wchar_t*>(L"Column");
            column.cx = 250;
            SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
        }
        SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), 0);
    }
    ~VirtualList()
    {
        SelectObject(dc, old);
        DeleteObject(surface);
        DeleteDC(dc);
        DestroyWindow(owner);
    }
    // Paints the list's client area through its own procedure into an
    // off-screen surface: the same drawing a WM_PAINT does, without
    // depending on when the platform shows the window.
    void Paint() { SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT); }

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateBitmap(800, 600, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, surface);
};

void PaintOneScreen(benchmark::State& state, int rows)
{
    VirtualList v(rows);
    g_asked = 0;
    for (auto _ : state) {
        v.Paint();
    }
    state.counters["requests per paint"] = benchmark::Counter(static_cast<double>(g_asked) / static_cast<double>(state.iterations()));
}

void ScrollByPage(benchmark::State& state, int rows)
{
    VirtualList v(rows);
    const int perPage = static_cast<int>(SendMessageW(v.list, LVM_GETCOUNTPERPAGE, 0, 0));
    g_asked = 0;
    for (auto _ : state) {
        if (SendMessageW(v.list, LVM_GETTOPINDEX, 0, 0) + 2 * perPage >= rows)
            SendMessageW(v.list, WM_VSCROLL, SB_TOP, 0);
        else
            SendMessageW(v.list, WM_VSCROLL, SB_PAGEDOWN, 0);
        v.Paint(); // a page down uncovers the whole page
    }
    state.counters["requests per page"] = benchmark::Counter(static_cast<double>(g_asked) / static_cast<double>(state.iterations()));
}

void BM_VirtualReportListPaint(benchmark::State& state) { PaintOneScreen(state, 100000); }
void BM_VirtualReportListPaint_Reference(benchmark::State& state) { PaintOneScreen(state, 1000); }
void BM_VirtualReportListPageDown(benchmark::State& state) { ScrollByPage(state, 100000); }
void BM_VirtualReportListPageDown_Reference(benchmark::State& state) { ScrollByPage(state, 1000); }

} // namespace

BENCHMARK(BM_VirtualReportListPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VirtualReportListPaint_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VirtualReportListPageDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VirtualReportListPageDown_Reference)->Unit(benchmark::kMicrosecond);
