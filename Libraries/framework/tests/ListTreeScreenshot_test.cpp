#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/comctl/ListView.h"
#include "framework/comctl/TreeView.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/WindowEntry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <cwchar>

// Not a check: scripts/screenshot-listtree.sh runs it on a virtual X screen
// to show a report-view list of 100,000 virtual rows and a tree with check
// boxes. The window stays up for three seconds; grabs are saved as
// report-list.png and checkbox-tree.png in $PIXORY_SCREENSHOT_DIR.
namespace {

LRESULT ShowcaseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFOW) {
        auto& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
        if (!(item.mask & LVIF_TEXT))
            return 0;
        const int i = item.iItem;
        const auto size = static_cast<size_t>(item.cchTextMax);
        switch (item.iSubItem) {
        case 0:
            swprintf(item.pszText, size, L"IMG_%05d.JPG", i + 1);
            break;
        case 1:
            swprintf(item.pszText, size, L"%d KB", 1800 + (i * 7919) % 4200);
            break;
        default:
            swprintf(item.pszText, size, L"2026-%02d-%02d %02d:%02d", 1 + i % 12, 1 + i % 28, 8 + i % 12, i % 60);
            break;
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Save(HWND hwnd, const QString& dir, const char* name)
{
    auto e = WindowTable::Find(hwnd);
    if (e && e->host)
        e->host->grab().save(QDir(dir).filePath(name));
}

HTREEITEM AddFolder(HWND tree, HTREEITEM parent, const wchar_t* name, bool checked)
{
    TVINSERTSTRUCTW in{};
    in.hParent = parent;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT | TVIF_STATE;
    in.item.pszText = const_cast<wchar_t*>(name);
    in.item.state = (checked ? 2u : 1u) << 12;
    in.item.stateMask = TVIS_STATEIMAGEMASK;
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
}

} // namespace

TEST(ListTreeScreenshot, DISABLED_VirtualReportListAndCheckBoxTree)
{
    Watchdog watchdog(std::chrono::seconds(60));
    const QString dir = qEnvironmentVariable("PIXORY_SCREENSHOT_DIR", QDir::tempPath());
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"ListTreeShowcase", ShowcaseProc);
    HWND frame = CreateWindowExW(0, L"ListTreeShowcase", L"Lists and trees", WS_OVERLAPPEDWINDOW, 20, 20, 760, 420,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(frame);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 240,
                                8, 500, 370, frame, reinterpret_cast<HMENU>(100), nullptr, nullptr);
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP);
    const struct {
        const wchar_t* title;
        int width;
        int format;
    } columns[] = {{L"Name", 170, LVCFMT_LEFT}, {L"Size", 90, LVCFMT_RIGHT}, {L"Date taken", 200, LVCFMT_LEFT}};
    for (int c = 0; c < 3; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = const_cast<wchar_t*>(columns[c].title);
        column.cx = columns[c].width;
        column.fmt = columns[c].format;
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    HDITEMW sorted{};
    sorted.mask = HDI_FORMAT;
    sorted.fmt = HDF_STRING | HDF_SORTUP;
    SendMessageW(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), HDM_SETITEMW, 0,
                 reinterpret_cast<LPARAM>(&sorted));
    SendMessageW(list, LVM_SETITEMCOUNT, 100000, 0);
    SendMessageW(list, LVM_ENSUREVISIBLE, 50010, FALSE);
    LVITEMW select{};
    select.state = select.stateMask = LVIS_SELECTED;
    for (int i : {50003, 50004, 50006})
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&select));

    HWND tree = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_HASLINES |
                                    TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                8, 8, 224, 370, frame, reinterpret_cast<HMENU>(101), nullptr, nullptr);
    SendMessageW(tree, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HTREEITEM pictures = AddFolder(tree, TVI_ROOT, L"Pictures", true);
    HTREEITEM y2026 = AddFolder(tree, pictures, L"2026", true);
    AddFolder(tree, y2026, L"Holiday in the hills", true);
    HTREEITEM birthday = AddFolder(tree, y2026, L"Birthday", false);
    AddFolder(tree, y2026, L"Scans", true);
    AddFolder(tree, pictures, L"2025", false);
    HTREEITEM archive = AddFolder(tree, TVI_ROOT, L"Archive", false);
    AddFolder(tree, archive, L"Old cameras", false);
    AddFolder(tree, TVI_ROOT, L"Downloads", false);
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(pictures));
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(y2026));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(birthday));

    ShowWindow(frame, SW_SHOW);
    SetFocus(list);
    UpdateWindow(frame);
    QEventLoop loop;
    QTimer::singleShot(500, [&] {
        Save(list, dir, "report-list.png");
        Save(tree, dir, "checkbox-tree.png");
        Save(frame, dir, "lists-and-trees.png");
    });
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 3);
    DestroyWindow(frame);
}
