#include "app/tables/EditModeGlobals.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CDevelopPage* Page(std::uintptr_t n)
{
    return reinterpret_cast<CDevelopPage*>(n * 16);
}

int g_installs = 0;
int g_removals = 0;
bool Install()
{
    ++g_installs;
    return true;
}
void Remove()
{
    ++g_removals;
}

TEST(EditModeGlobals, KeyConsumedByAPageIsNotOfferedToLaterPages)
{
    DevelopPageRegistry registry;
    registry.Register(Page(1));
    registry.Register(Page(2));
    std::vector<CDevelopPage*> offered;
    EXPECT_TRUE(registry.OfferKey([&](CDevelopPage* page) {
        offered.push_back(page);
        return page == Page(1);
    }));
    EXPECT_EQ(offered, (std::vector<CDevelopPage*>{Page(1)}));

    offered.clear();
    EXPECT_FALSE(registry.OfferKey([&](CDevelopPage* page) {
        offered.push_back(page);
        return false;
    }));
    EXPECT_EQ(offered, (std::vector<CDevelopPage*>{Page(1), Page(2)}));
}

TEST(EditModeGlobals, KeyboardHookLivesWhilePagesAreRegistered)
{
    g_installs = g_removals = 0;
    DevelopPageRegistry registry({&Install, &Remove});
    registry.Register(Page(1));
    registry.PageInitialised();
    registry.Register(Page(2));
    registry.PageInitialised();
    EXPECT_EQ(g_installs, 1);

    registry.Unregister(Page(1));
    EXPECT_EQ(registry.Pages(), (std::vector<CDevelopPage*>{Page(2)}));
    EXPECT_EQ(g_removals, 0);
    registry.Unregister(Page(2));
    EXPECT_EQ(g_removals, 1);
    EXPECT_FALSE(registry.HookInstalled());

    registry.Register(Page(3));
    registry.PageInitialised();
    EXPECT_EQ(g_installs, 2);
    EXPECT_TRUE(registry.HookInstalled());
    registry.Unregister(Page(9));  // not registered: nothing changes
    EXPECT_EQ(registry.Pages().size(), 1u);
}

TEST(EditModeGlobals, OpenPopupMenuKeepsKeysFromDevelopPages)
{
    const auto flag = PopupMenuOpenFlag();
    EXPECT_EQ(flag.get(), PopupMenuOpenFlag().get());
    EXPECT_EQ(flag->load(), 0);

    bool sawDuringMenu = true;
    bool ctrlDuringMenu = false;
    ShowPopupMenuFlagged([&] {
        EXPECT_EQ(flag->load(), 1);
        sawDuringMenu = DevelopPageMayHandleKey(false);
        ctrlDuringMenu = DevelopPageMayHandleKey(true);
    });
    EXPECT_FALSE(sawDuringMenu);
    EXPECT_TRUE(ctrlDuringMenu);
    EXPECT_EQ(flag->load(), 0);
    EXPECT_TRUE(DevelopPageMayHandleKey(false));
}

TEST(EditModeGlobals, DrawingElementName)
{
    EXPECT_EQ(std::wstring(kDrawingElementName), L"Drawing");
    EXPECT_EQ(std::wstring(kDrawingElementVersion), L"2.0");
}

} // namespace
