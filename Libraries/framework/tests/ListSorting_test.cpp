#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Hooks.h"

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

std::vector<std::wstring> Items(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage)
{
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(SendMessageW(control, countMessage, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(control, lengthMessage, static_cast<WPARAM>(i), 0)) + 1, L'\0');
        SendMessageW(control, textMessage, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(text.size() - 1);
        items.push_back(text);
    }
    return items;
}

std::vector<int> g_measured; // item ids the owner was asked to measure
bool g_destroyWhileMeasuring = false;

LRESULT MeasuringParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        g_measured.push_back(static_cast<int>(measure->itemID));
        if (static_cast<int>(measure->itemID) >= 0)
            measure->itemHeight = 10 + 10 * measure->itemID; // 10, 20, 30, ...
        if (g_destroyWhileMeasuring && measure->itemID == 1)
            DestroyWindow(GetDlgItem(hwnd, 400));
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct ComboScene {
    HWND parent = nullptr;
    ComboScene()
    {
        TestApplication();
        RegisterControlClasses();
        RegisterTestClass(L"MeasuringParent", MeasuringParentProc);
        parent = CreateWindowExW(0, L"MeasuringParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~ComboScene() { DestroyWindow(parent); }
    HWND Combo(DWORD style, int height)
    {
        return CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | style, 10, 10, 150, height,
                               parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(400)), nullptr, nullptr);
    }
};

QListWidget* DroppedList() { return qobject_cast<QListWidget*>(QApplication::activePopupWidget()); }

} // namespace

TEST(ListSorting, SortedListsAndComboBoxesPlaceAddedStringsInOrder)
{
    Watchdog watchdog;
    ComboScene scene;
    const std::vector<std::wstring> added = {L"pear", L"Apple", L"banana", L"apple", L"Cherry", L""};
    const std::vector<std::wstring> sorted = {L"", L"Apple", L"apple", L"banana", L"Cherry", L"pear"};
    HWND list = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | LBS_SORT, 0, 0, 100, 100, scene.parent, nullptr, nullptr, nullptr);
    HWND combo = scene.Combo(CBS_SORT, 100);
    HWND unsorted = CreateWindowExW(0, L"ListBox", L"", WS_CHILD, 0, 0, 100, 100, scene.parent, nullptr, nullptr, nullptr);
    for (const std::wstring& text : added) {
        const auto at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0), static_cast<LRESULT>(text.size()));
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(unsorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    EXPECT_EQ(Items(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT), sorted);
    EXPECT_EQ(Items(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT), sorted);
    EXPECT_EQ(Items(unsorted, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT), added);

    // The current item stays on its string; an insert goes where it is told.
    SendMessageW(list, LB_SETCURSEL, 3, 0); // banana
    EXPECT_EQ(SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"avocado")), 3);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"zebra")), 0);
}

// The inside height of the list that drops when the combo box opens.
int DroppedHeight(HWND combo)
{
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    QListWidget* dropped = DroppedList();
    const int height = dropped ? dropped->height() - 2 * dropped->frameWidth() : -1;
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    return height;
}

TEST(ListSorting, TheDroppedListShowsTheVisibleCountAndTheTemplateHeight)
{
    Watchdog watchdog;
    ComboScene scene;
    HWND combo = scene.Combo(0, 200);
    RECT r{};
    GetWindowRect(combo, &r);
    const int field = r.bottom - r.top;
    EXPECT_LT(field, 40); // the window is its selection field
    for (int i = 0; i < 40; ++i)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"row"));
    EXPECT_EQ(SendMessageW(combo, CB_GETMINVISIBLE, 0, 0), 30);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(DroppedList());
    const int row = DroppedList()->visualItemRect(DroppedList()->item(0)).height();
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_GT(row, 0);
    ASSERT_LT(3 * row, 200 - field);

    // Thirty rows by default, more than the template's height.
    EXPECT_EQ(DroppedHeight(combo), 30 * row);
    // Fewer rows asked for: the template's height.
    EXPECT_FALSE(SendMessageW(combo, CB_SETMINVISIBLE, 0, 0));
    EXPECT_TRUE(SendMessageW(combo, CB_SETMINVISIBLE, 3, 0));
    EXPECT_EQ(SendMessageW(combo, CB_GETMINVISIBLE, 0, 0), 3);
    EXPECT_EQ(DroppedHeight(combo), 200 - field);
    // A small template: the rows asked for.
    HWND small = scene.Combo(0, field);
    for (int i = 0; i < 10; ++i)
        SendMessageW(small, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"row"));
    SendMessageW(small, CB_SETMINVISIBLE, 3, 0);
    EXPECT_EQ(DroppedHeight(small), 3 * row);
    // Never taller than the items.
    HWND few = scene.Combo(0, 300);
    SendMessageW(few, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"only"));
    EXPECT_EQ(DroppedHeight(few), row);
}

TEST(ListSorting, VariableHeightItemsAreMeasuredAsTheyComeAndSetByCode)
{
    Watchdog watchdog;
    ComboScene scene;
    g_measured.clear();
    g_destroyWhileMeasuring = false;
    HWND combo = scene.Combo(CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, 300);
    g_measured.clear();
    for (int i = 0; i < 3; ++i)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
    EXPECT_EQ(g_measured, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 2, 0), 30);
    g_measured.clear();
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(g_measured.empty()); // measured once
    QListWidget* dropped = DroppedList();
    ASSERT_TRUE(dropped);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dropped->visualItemRect(dropped->item(i)).height(), 10 + 10 * i);
    EXPECT_EQ(dropped->height() - 2 * dropped->frameWidth(), 60);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);

    // Heights set by code: an item's, the selection field's; a wider list.
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, 1, 40), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 1, 0), 40);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, 7, 40), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, 0, 256), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 18), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 18);
    RECT r{};
    GetWindowRect(combo, &r);
    EXPECT_EQ(r.bottom - r.top, 24);
    EXPECT_EQ(SendMessageW(combo, CB_SETDROPPEDWIDTH, 400, 0), 400);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), 400);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    dropped = DroppedList();
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->width(), 400);
    EXPECT_EQ(dropped->visualItemRect(dropped->item(1)).height(), 40);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    // Deleting an item takes its height along.
    SendMessageW(combo, CB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 40);

    // The owner may destroy the combo box while it measures.
    g_destroyWhileMeasuring = true;
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"zero"));
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"one"));
    EXPECT_FALSE(IsWindow(combo));
    g_destroyWhileMeasuring = false;
}

namespace {

std::vector<std::wstring> g_created; // classes of the windows hooks saw made

LRESULT CALLBACK_WatchCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
        g_created.push_back(ClassNameOf(reinterpret_cast<HWND>(wParam)));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TEST(ListSorting, TheDropDownListIsAComboLBoxWindowThatHooksSee)
{
    Watchdog watchdog;
    ComboScene scene;
    g_created.clear();
    HHOOK hook = SetWindowsHookExW(WH_CBT, CALLBACK_WatchCreation, nullptr, 0);
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10, 10, 150, 120,
                                 scene.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(401)), nullptr, nullptr);
    UnhookWindowsHookEx(hook);
    EXPECT_NE(std::find(g_created.begin(), g_created.end(), L"ComboLBox"), g_created.end());

    COMBOBOXINFO info{};
    EXPECT_FALSE(GetComboBoxInfo(combo, &info)); // the size must be set
    info.cbSize = sizeof info;
    ASSERT_TRUE(SendMessageW(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(info.hwndCombo, combo);
    EXPECT_EQ(info.hwndItem, GetDlgItem(combo, kComboEditId));
    ASSERT_TRUE(info.hwndList);
    EXPECT_EQ(ClassNameOf(info.hwndList), L"ComboLBox");
    EXPECT_GT(info.rcButton.right, info.rcButton.left);

    // The list window answers for the combo box's items.
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"first"));
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"second"));
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessageW(info.hwndList, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(info.hwndList, LB_GETCURSEL, 0, 0), 1);
    wchar_t text[16] = {};
    EXPECT_EQ(SendMessageW(info.hwndList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text)), 5);
    EXPECT_EQ(std::wstring(text), L"first");

    // It stands where the list drops, and dies with the combo box.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    QListWidget* dropped = DroppedList();
    ASSERT_TRUE(dropped);
    RECT where{};
    GetWindowRect(info.hwndList, &where);
    EXPECT_EQ(where.left, dropped->geometry().left());
    EXPECT_EQ(where.top, dropped->geometry().top());
    EXPECT_EQ(where.bottom - where.top, dropped->height());
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    DestroyWindow(combo);
    EXPECT_FALSE(IsWindow(info.hwndList));
}

namespace {

int g_compares = 0;
bool g_destroyWhileComparing = false;

// Orders owner-drawn values by their number; the values are never text.
LRESULT ComparingParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMPAREITEM) {
        ++g_compares;
        const auto* compare = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        if (g_destroyWhileComparing)
            DestroyWindow(compare->hwndItem);
        return compare->itemData1 < compare->itemData2 ? -1 : compare->itemData1 > compare->itemData2 ? 1 : 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

TEST(ListSorting, OwnerDrawnListsWithoutStringsKeepValuesAndAskTheOwnerToOrder)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"ComparingParent", ComparingParentProc);
    HWND parent = CreateWindowExW(0, L"ComparingParent", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    // Values that are no valid pointers: reading them as text would crash.
    const LPARAM values[] = {0x30, 0x10, 0x20, 0x7FFF0000DEAD};
    const struct {
        const wchar_t* className;
        DWORD style;
        UINT add, count, data, length, text, find;
    } lists[] = {
        {L"ListBox", LBS_SORT | LBS_OWNERDRAWFIXED, LB_ADDSTRING, LB_GETCOUNT, LB_GETITEMDATA, LB_GETTEXTLEN, LB_GETTEXT,
         LB_FINDSTRINGEXACT},
        {L"ComboBox", CBS_DROPDOWNLIST | CBS_SORT | CBS_OWNERDRAWFIXED, CB_ADDSTRING, CB_GETCOUNT, CB_GETITEMDATA,
         CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_FINDSTRINGEXACT},
    };
    for (const auto& l : lists) {
        HWND list = CreateWindowExW(0, l.className, L"", WS_CHILD | l.style, 0, 0, 100, 100, parent, nullptr, nullptr, nullptr);
        g_compares = 0;
        for (LPARAM v : values)
            SendMessageW(list, l.add, 0, v);
        EXPECT_GT(g_compares, 0) << l.className;
        ASSERT_EQ(SendMessageW(list, l.count, 0, 0), 4);
        const LPARAM ordered[] = {0x10, 0x20, 0x30, 0x7FFF0000DEAD};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(SendMessageW(list, l.data, static_cast<WPARAM>(i), 0), ordered[i]) << l.className << i;
        EXPECT_EQ(SendMessageW(list, l.length, 3, 0), static_cast<LRESULT>(sizeof(ULONG_PTR)));
        ULONG_PTR value[2] = {};
        EXPECT_EQ(SendMessageW(list, l.text, 3, reinterpret_cast<LPARAM>(value)), static_cast<LRESULT>(sizeof(ULONG_PTR)));
        EXPECT_EQ(value[0], static_cast<ULONG_PTR>(0x7FFF0000DEAD));
        EXPECT_EQ(SendMessageW(list, l.find, static_cast<WPARAM>(-1), 0x20), 1);
    }

    // The owner may destroy the list while it compares.
    HWND doomed = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | LBS_SORT | LBS_OWNERDRAWFIXED, 0, 0, 100, 100, parent,
                                  nullptr, nullptr, nullptr);
    SendMessageW(doomed, LB_ADDSTRING, 0, 1);
    g_destroyWhileComparing = true;
    EXPECT_EQ(SendMessageW(doomed, LB_ADDSTRING, 0, 2), LB_ERR);
    g_destroyWhileComparing = false;
    EXPECT_FALSE(IsWindow(doomed));
    DestroyWindow(parent);
}
