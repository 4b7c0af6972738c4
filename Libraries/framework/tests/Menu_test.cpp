#include "TestSupport.h"

#include "framework/gdi/Drawing.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/Menu.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

std::vector<UINT> g_ownerMessages;
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITMENUPOPUP || message == WM_ENTERMENULOOP || message == WM_EXITMENULOOP ||
        message == WM_COMMAND)
        g_ownerMessages.push_back(message);
    if (message == WM_INITMENUPOPUP) // update-UI before showing
        EnableMenuItem(reinterpret_cast<HMENU>(wParam), 12, MF_BYCOMMAND | MF_GRAYED);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::vector<WPARAM> g_keys;
void CALLBACK_Keys(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND popup = FindWindowExW(nullptr, nullptr, L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup))
        return;
    KillTimer(nullptr, timer);
    for (WPARAM key : g_keys)
        PostMessageW(popup, key < 0x100 ? WM_KEYDOWN : WM_CHAR, key & 0xFF, 0);
}

UINT TrackWithKeys(HMENU menu, HWND owner, std::vector<WPARAM> keys, UINT flags = TPM_RETURNCMD)
{
    g_keys = std::move(keys);
    SetTimer(nullptr, 0, 10, CALLBACK_Keys);
    return static_cast<UINT>(TrackPopupMenu(menu, flags, 20, 20, 0, owner, nullptr));
}

} // namespace

TEST(Menu, ItemsByCommandAndPosition)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 10, L"&Open\tCtrl+O"));
    ASSERT_TRUE(AppendMenuW(menu, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More"));
    ASSERT_TRUE(AppendMenuW(sub, MF_STRING, 20, L"Deep"));
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuItemID(menu, 0), 10u);
    EXPECT_EQ(GetMenuItemID(menu, 2), static_cast<UINT>(-1));
    EXPECT_EQ(GetSubMenu(menu, 2), sub);
    EXPECT_EQ(CheckMenuItem(menu, 20, MF_BYCOMMAND | MF_CHECKED), 0u); // found inside the submenu
    EXPECT_EQ(GetMenuState(sub, 0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    wchar_t text[32];
    EXPECT_EQ(GetMenuStringW(menu, 10, text, 32, MF_BYCOMMAND), 12);
    ASSERT_TRUE(InsertMenuW(menu, 10, MF_BYCOMMAND | MF_STRING, 9, L"First"));
    EXPECT_EQ(GetMenuItemID(menu, 0), 9u);
    ASSERT_TRUE(DeleteMenu(menu, 2, MF_BYPOSITION)); // the separator
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    ASSERT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub)); // destroyed with its parent
    EXPECT_FALSE(AppendMenuW(menu, MF_STRING, 1, L"x")); // stale
}

TEST(Menu, MenusLoadFromTheirResourceTemplates)
{
    HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    HMENU menu = LoadMenuW(module, MAKEINTRESOURCEW(551));
    ASSERT_TRUE(menu);
    ASSERT_EQ(GetMenuItemCount(menu), 1);
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_TRUE(popup);
    ASSERT_EQ(GetMenuItemCount(popup), 3);
    EXPECT_EQ(GetMenuItemID(popup, 0), 2016u);
    EXPECT_NE(GetMenuState(popup, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_NE(GetMenuState(popup, 2017, MF_BYCOMMAND) & MF_GRAYED, 0u);
    const unsigned char broken[] = {0, 0, 0, 0, 0x10, 0, 'A', 0};
    EXPECT_EQ(LoadMenuFromTemplate(broken, sizeof broken), nullptr);
    DestroyMenu(menu);
    FreeResourceModule(module);
}

// The popup takes the keyboard: arrows skip separators and grayed items,
// Enter chooses, Esc cancels, mnemonics choose directly; the owner hears
// WM_INITMENUPOPUP first and gets WM_COMMAND when asked to.
TEST(Menu, TrackPopupMenuRunsItsOwnMenuLoop)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"MenuOwner", OwnerProc);
    HWND owner = CreateWindowExW(0, L"MenuOwner", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 11, L"&Cut");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 12, L"C&opy"); // grayed by the owner's update
    AppendMenuW(menu, MF_STRING, 13, L"&Paste");

    g_ownerMessages.clear();
    EXPECT_EQ(TrackWithKeys(menu, owner, {VK_DOWN, VK_DOWN, VK_RETURN}), 13u);
    ASSERT_GE(g_ownerMessages.size(), 3u);
    EXPECT_EQ(g_ownerMessages[0], (UINT)WM_ENTERMENULOOP);
    EXPECT_EQ(g_ownerMessages[1], (UINT)WM_INITMENUPOPUP);
    EXPECT_EQ(g_ownerMessages.back(), (UINT)WM_EXITMENULOOP);
    EXPECT_EQ(TrackWithKeys(menu, owner, {VK_ESCAPE}), 0u);
    EXPECT_EQ(TrackWithKeys(menu, owner, {0x100 | 'c'}), 11u);

    // Without TPM_RETURNCMD the choice arrives as a posted WM_COMMAND.
    g_ownerMessages.clear();
    EXPECT_TRUE(TrackWithKeys(menu, owner, {VK_DOWN, VK_RETURN}, 0));
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    EXPECT_EQ(g_ownerMessages.back(), (UINT)WM_COMMAND);
    EXPECT_EQ(FindWindowExW(nullptr, nullptr, L"#32768", nullptr), nullptr);
    DestroyMenu(menu);
    DestroyWindow(owner);
}

namespace {

struct ExTemplate {
    std::vector<BYTE> bytes{1, 0, 4, 0, 0, 0, 0, 0}; // version 1, items after the help id
    void Dword(DWORD v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
    }
    void Item(DWORD type, DWORD state, DWORD id, WORD resInfo, const std::u16string& text)
    {
        Dword(type);
        Dword(state);
        Dword(id);
        bytes.push_back(static_cast<BYTE>(resInfo));
        bytes.push_back(static_cast<BYTE>(resInfo >> 8));
        for (char16_t c : text + u'\0') {
            bytes.push_back(static_cast<BYTE>(c));
            bytes.push_back(static_cast<BYTE>(c >> 8));
        }
        while (bytes.size() % 4)
            bytes.push_back(0);
        if (resInfo & 1)
            Dword(0); // the submenu's help id
    }
};

std::wstring ItemText(HMENU menu, int position)
{
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    return text;
}

} // namespace

TEST(Menu, ExtendedTemplatesLoadWithTypesStatesAndSubmenus)
{
    ExTemplate t;
    t.Item(0, MFS_CHECKED, 100, 0, u"&Alpha");
    t.Item(0, 0, 200, 0x01 | 0x80, u"Sub");
    t.Item(MFT_SEPARATOR, 0, 0, 0, u"");
    t.Item(MFT_RADIOCHECK, MFS_GRAYED, 301, 0x80, u"Gray");
    HMENU menu = LoadMenuFromTemplate(t.bytes.data(), t.bytes.size());
    ASSERT_TRUE(menu);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_EQ(ItemText(menu, 0), L"&Alpha");
    EXPECT_EQ(GetMenuItemID(menu, 0), 100u);
    EXPECT_TRUE(GetMenuState(menu, 100, MF_BYCOMMAND) & MF_CHECKED);
    HMENU sub = GetSubMenu(menu, 1);
    ASSERT_TRUE(sub);
    ASSERT_EQ(GetMenuItemCount(sub), 2);
    EXPECT_TRUE(GetMenuState(sub, 0, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(sub, 1), 301u);
    EXPECT_TRUE(GetMenuState(sub, 301, MF_BYCOMMAND) & MF_GRAYED);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(sub, 301, FALSE, &info);
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    DestroyMenu(menu);
    // Cut short anywhere: refused, never read past the end.
    for (size_t cut = 9; cut < t.bytes.size(); cut += 3)
        EXPECT_EQ(LoadMenuFromTemplate(t.bytes.data(), cut), nullptr) << cut;
}

namespace {

struct DrawnItem {
    UINT id;
    ULONG_PTR data;
    LONG height;
    bool menuHandle;
};
std::vector<DrawnItem> g_drawn;
HMENU g_trackedMenu = nullptr;

LRESULT DrawingOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM) {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (m->CtlType == ODT_MENU && m->itemData == 0x1234) {
            m->itemWidth = 150;
            m->itemHeight = 30;
        }
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        g_drawn.push_back({d->itemID, d->itemData, d->rcItem.bottom - d->rcItem.top,
                           d->hwndItem == reinterpret_cast<HWND>(g_trackedMenu)});
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int g_stage = 0;
void CALLBACK_HoverThenPick(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND first = FindWindowExW(nullptr, nullptr, L"#32768", nullptr);
    HWND second = first ? FindWindowExW(nullptr, first, L"#32768", nullptr) : nullptr;
    if (g_stage == 0 && first && IsWindowVisible(first)) {
        UpdateWindow(first);
        RECT client{};
        GetClientRect(first, &client);
        // The last row opens the submenu once the pointer rests on it.
        PostMessageW(first, WM_MOUSEMOVE, 0, MAKELPARAM(10, client.bottom - 6));
        g_stage = 1;
    } else if (g_stage == 1 && second && IsWindowVisible(second)) {
        KillTimer(nullptr, timer);
        PostMessageW(second, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(second, WM_KEYDOWN, VK_RETURN, 0);
    }
}

} // namespace

TEST(Menu, SubmenusOpenUnderThePointerAndOwnersDrawTheirItems)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"DrawingMenuOwner", DrawingOwnerProc);
    HWND owner = CreateWindowExW(0, L"DrawingMenuOwner", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 31, L"Deep");
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 21, L"&Open");
    MENUITEMINFOW drawn{};
    drawn.cbSize = sizeof drawn;
    drawn.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
    drawn.fType = MFT_OWNERDRAW;
    drawn.wID = 22;
    drawn.dwItemData = 0x1234;
    InsertMenuItemW(menu, 1, TRUE, &drawn);
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
    g_trackedMenu = menu;
    g_drawn.clear();
    g_stage = 0;
    SetTimer(nullptr, 0, 20, CALLBACK_HoverThenPick);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 20, 20, 0, owner, nullptr), 31);
    ASSERT_FALSE(g_drawn.empty());
    EXPECT_EQ(g_drawn[0].id, 22u);
    EXPECT_EQ(g_drawn[0].data, 0x1234u);
    EXPECT_EQ(g_drawn[0].height, 30);
    EXPECT_TRUE(g_drawn[0].menuHandle);
    EXPECT_EQ(FindWindowExW(nullptr, nullptr, L"#32768", nullptr), nullptr);
    DestroyMenu(menu);
    DestroyWindow(owner);
}

TEST(Menu, ItemInfoInsertsByCommandIntoSubmenusAndByPositionPastTheEnd)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 10, L"Open"));
    ASSERT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"More"));
    ASSERT_TRUE(AppendMenuW(sub, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuW(sub, MF_STRING, 20, L"Deep"));
    wchar_t label[] = L"Deeper";
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_DATA;
    info.wID = 21;
    info.dwItemData = 77;
    info.dwTypeData = label;

    // By command: the new item goes just before the named one, in the
    // submenu that holds it, and nowhere else.
    ASSERT_TRUE(InsertMenuItemW(menu, 20, FALSE, &info));
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    ASSERT_EQ(GetMenuItemCount(sub), 3);
    EXPECT_EQ(GetMenuItemID(sub, 1), 21u);
    EXPECT_EQ(GetMenuItemID(sub, 2), 20u);
    wchar_t text[32];
    EXPECT_EQ(GetMenuStringW(sub, 1, text, 32, MF_BYPOSITION), 6);
    EXPECT_STREQ(text, L"Deeper");
    MENUITEMINFOW back{};
    back.cbSize = sizeof back;
    back.fMask = MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 21, FALSE, &back));
    EXPECT_EQ(back.dwItemData, 77u);
    // A command no item has inserts nothing.
    info.wID = 22;
    EXPECT_FALSE(InsertMenuItemW(menu, 99, FALSE, &info));
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_EQ(GetMenuItemCount(sub), 3);

    // By position: past the end and -1 append.
    for (UINT position : {5u, static_cast<UINT>(-1)}) {
        info.wID = 30 + position % 8;
        ASSERT_TRUE(InsertMenuItemW(menu, position, TRUE, &info));
        EXPECT_EQ(GetMenuItemID(menu, GetMenuItemCount(menu) - 1), info.wID);
    }
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    ASSERT_TRUE(DestroyMenu(menu));
}

TEST(Menu, ReplacedOrSelfNestedSubmenusAreDestroyedOnce)
{
    // Modifying a popup item into a command destroys the submenu it opened.
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    HMENU other = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"More"));
    ASSERT_TRUE(ModifyMenuW(menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Still more"));
    EXPECT_TRUE(IsMenu(sub)); // the same submenu stays
    ASSERT_TRUE(ModifyMenuW(menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(other), L"Other"));
    EXPECT_FALSE(IsMenu(sub));
    ASSERT_TRUE(ModifyMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 40, L"Plain"));
    EXPECT_FALSE(IsMenu(other));
    EXPECT_EQ(GetMenuItemID(menu, 0), 40u);
    ASSERT_TRUE(DestroyMenu(menu));

    // A menu put inside itself is destroyed without endless recursion.
    HMENU loop = CreatePopupMenu();
    HMENU inner = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(loop, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), L"Inner"));
    ASSERT_TRUE(AppendMenuW(inner, MF_POPUP, reinterpret_cast<UINT_PTR>(loop), L"Back"));
    EXPECT_TRUE(DestroyMenu(loop));
    EXPECT_FALSE(IsMenu(loop));
    EXPECT_FALSE(IsMenu(inner));
}

// An owner-drawn item of a standard template keeps its text as text; its
// item data starts empty rather than pointing at the loader's freed text.
TEST(Menu, OwnerDrawnTemplateItemsStartWithoutItemData)
{
    std::vector<unsigned char> bytes{0, 0, 0, 0};
    auto word = [&](unsigned value) {
        bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    };
    auto text = [&](const char16_t* s) {
        for (; *s; ++s)
            word(*s);
        word(0);
    };
    word(MF_OWNERDRAW); // an owner-drawn command
    word(61);
    text(u"Swatch");
    word(MF_POPUP | MF_OWNERDRAW | 0x80); // the last item: an owner-drawn popup
    text(u"Colours");
    word(0x80);
    word(62);
    text(u"Red");
    HMENU menu = LoadMenuFromTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(menu);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    for (UINT position : {0u, 1u}) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA | MIIM_FTYPE;
        ASSERT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info));
        EXPECT_EQ(info.dwItemData, 0u) << position;
        EXPECT_TRUE(info.fType & MF_OWNERDRAW) << position;
    }
    wchar_t label[16];
    EXPECT_EQ(GetMenuStringW(menu, 61, label, 16, MF_BYCOMMAND), 6);
    EXPECT_STREQ(label, L"Swatch");
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 1), 0), 62u);
    DestroyMenu(menu);
}

// A range up to the top of UINT (count - 1 of an empty menu) ends at once.
TEST(Menu, RadioRangesReachingTheTopOfTheNumbersEnd)
{
    Watchdog watchdog;
    HMENU empty = CreatePopupMenu();
    EXPECT_FALSE(CheckMenuRadioItem(empty, 0, static_cast<UINT>(GetMenuItemCount(empty) - 1), 0, MF_BYPOSITION));
    ASSERT_TRUE(DestroyMenu(empty));

    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    for (UINT id : {10u, 11u, 12u})
        ASSERT_TRUE(AppendMenuW(menu, MF_STRING, id, L"Item"));
    ASSERT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"More"));
    ASSERT_TRUE(AppendMenuW(sub, MF_STRING | MF_CHECKED, 20, L"Deep"));
    EXPECT_TRUE(CheckMenuRadioItem(menu, 1, static_cast<UINT>(-1), 2, MF_BYPOSITION));
    EXPECT_TRUE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(CheckMenuRadioItem(menu, 0, static_cast<UINT>(-1), 11, MF_BYCOMMAND));
    EXPECT_TRUE(GetMenuState(menu, 11, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(menu, 12, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(menu, 20, MF_BYCOMMAND) & MF_CHECKED); // inside the range, in a submenu
    EXPECT_FALSE(CheckMenuRadioItem(menu, 0, static_cast<UINT>(-1), 99, MF_BYCOMMAND));
    ASSERT_TRUE(DestroyMenu(menu));
}

namespace {

HMENU g_menuToDestroy = nullptr;

LRESULT MenuDestroyingOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
        if (g_menuToDestroy)
            DestroyMenu(std::exchange(g_menuToDestroy, nullptr));
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// An owner that destroys the menu while measuring one of its items: the popup
// shows the rows it read and reads nothing of the items that went.
TEST(Menu, AMenuDestroyedWhileItsItemsAreMeasuredShowsWhatWasRead)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"MenuDestroyingOwner", MenuDestroyingOwnerProc);
    HWND owner = CreateWindowExW(0, L"MenuDestroyingOwner", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(menu, MF_OWNERDRAW, 51, nullptr));
    ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 52, L"Later"));
    g_menuToDestroy = menu;
    EXPECT_EQ(TrackWithKeys(menu, owner, {0x1B /* Esc */}), 0u);
    EXPECT_FALSE(IsMenu(menu));
    g_menuToDestroy = nullptr;
    DestroyWindow(owner);
}
