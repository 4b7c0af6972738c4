#include "TestSupport.h"

#include "framework/afx/CCmdUI.h"
#include "framework/afx/CFrameWnd.h"
#include "framework/afx/CMenu.h"
#include "framework/res/Resources.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT ID_CHECKED_ITEM = 700;
constexpr UINT ID_COMMAND_ONLY = 701;
constexpr UINT ID_NO_HANDLER = 702;
constexpr UINT ID_RENAMED = 703;

class CMenuFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnChecked() {}
    void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
    void OnCommandOnly() {}
    void OnUpdateRenamed(CCmdUI* ui) { ui->SetText(L"Renamed"); }
};

BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
    ON_COMMAND(ID_CHECKED_ITEM, OnChecked)
    ON_UPDATE_COMMAND_UI(ID_CHECKED_ITEM, OnUpdateChecked)
    ON_COMMAND(ID_COMMAND_ONLY, OnCommandOnly)
    ON_UPDATE_COMMAND_UI(ID_RENAMED, OnUpdateRenamed)
END_MESSAGE_MAP()

} // namespace

TEST(CMenu, PopupItemsAreUpdatedBeforeTheyOpen)
{
    Watchdog watchdog;
    TestApplication();
    auto* frame = new CMenuFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Menus"));
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, ID_CHECKED_ITEM, L"&Checked");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_COMMAND_ONLY, L"C&ommand");
    popup.AppendMenu(MF_STRING, ID_NO_HANDLER, L"&Nothing");
    popup.AppendMenu(MF_STRING, ID_RENAMED, L"&Old");
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu));

    EXPECT_TRUE(popup.GetMenuState(ID_CHECKED_ITEM, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(popup.GetMenuState(ID_COMMAND_ONLY, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(popup.GetMenuState(ID_NO_HANDLER, MF_BYCOMMAND) & MF_GRAYED);
    CString text;
    popup.GetMenuString(ID_RENAMED, text, MF_BYCOMMAND);
    EXPECT_EQ(text, L"Renamed");
    EXPECT_EQ(popup.GetMenuItemCount(), 5u);

    frame->m_bAutoMenuEnable = FALSE;
    popup.EnableMenuItem(ID_NO_HANDLER, MF_BYCOMMAND | MF_ENABLED);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu));
    EXPECT_FALSE(popup.GetMenuState(ID_NO_HANDLER, MF_BYCOMMAND) & MF_GRAYED);
    frame->DestroyWindow();
}

TEST(CMenu, LoadsFromResourcesAndOwnsItsHandle)
{
    TestApplication();
    HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    RegisterResourceModule(module);
    HMENU handle = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(551));
        handle = menu.m_hMenu;
        CMenu* sub = menu.GetSubMenu(0);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->GetMenuItemID(0), 2016u);
        EXPECT_EQ(CMenu::FromHandle(sub->m_hMenu), sub);
        CMenu::DeleteTempMap();
        EXPECT_TRUE(IsMenu(handle)); // temporaries leave the menu alone
    }
    EXPECT_FALSE(IsMenu(handle));
    UnregisterResourceModule(module);
    FreeResourceModule(module);
}
