// The kit's dialog and property sheet: their background in the visual-manager
// style or their own colour, and the static layout that moves and stretches
// a dialog's controls.
#include "framework/afx/CDialog.h"
#include "framework/bcg/CBCGPDialog.h"
#include "framework/bcg/CBCGPPropertyPage.h"
#include "framework/bcg/CBCGPPropertySheet.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/comctl/Controls.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

RECT ChildRect(HWND parent, int id)
{
    RECT r{};
    HWND child = GetDlgItem(parent, id);
    GetWindowRect(child, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, parent, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

COLORREF ErasedColour(HWND dialog)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(dialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const COLORREF c = GetPixel(dc, 4, 4);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return c;
}

} // namespace

TEST(BCGPDialog, LayoutMovesAndStretchesAnchoredControls)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CBCGPDialog dialog(200);
    ASSERT_TRUE(dialog.Create(200));
    ASSERT_TRUE(dialog.EnableLayout());
    auto* layout = static_cast<CBCGPStaticLayout*>(dialog.GetLayout());
    ASSERT_NE(layout, nullptr);
    const RECT ok = ChildRect(dialog.m_hWnd, IDOK);
    const RECT edit = ChildRect(dialog.m_hWnd, 201);
    const RECT check = ChildRect(dialog.m_hWnd, 205);
    EXPECT_TRUE(layout->AddAnchor(IDOK, CBCGPStaticLayout::e_MoveTypeBoth, CBCGPStaticLayout::e_SizeTypeNone));
    EXPECT_TRUE(layout->AddAnchor(201, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz));
    EXPECT_TRUE(layout->AddAnchor(205, CBCGPStaticLayout::e_MoveTypeHorz, CBCGPStaticLayout::e_SizeTypeNone, SIZE{50, 50}));
    EXPECT_FALSE(layout->AddAnchor(9999, CBCGPStaticLayout::e_MoveTypeBoth, CBCGPStaticLayout::e_SizeTypeNone));
    EXPECT_FALSE(layout->AddAnchor(IDCANCEL, CBCGPStaticLayout::e_MoveTypeBoth, CBCGPStaticLayout::e_SizeTypeNone, SIZE{150, 0}));

    RECT window{};
    GetWindowRect(dialog.m_hWnd, &window);
    SetWindowPos(dialog.m_hWnd, nullptr, 0, 0, window.right - window.left + 40, window.bottom - window.top + 30,
                 SWP_NOMOVE | SWP_NOZORDER);
    const RECT okAfter = ChildRect(dialog.m_hWnd, IDOK);
    EXPECT_EQ(ok.left + 40, okAfter.left);
    EXPECT_EQ(ok.top + 30, okAfter.top);
    EXPECT_EQ(ok.right - ok.left, okAfter.right - okAfter.left);
    const RECT editAfter = ChildRect(dialog.m_hWnd, 201);
    EXPECT_EQ(edit.left, editAfter.left);
    EXPECT_EQ(edit.right + 40, editAfter.right);
    EXPECT_EQ(edit.top, editAfter.top);
    const RECT checkAfter = ChildRect(dialog.m_hWnd, 205);
    EXPECT_EQ(check.left + 20, checkAfter.left);
    EXPECT_EQ(check.top, checkAfter.top);

    EXPECT_FALSE(dialog.EnableLayout(TRUE, RUNTIME_CLASS(CDialog)));
    dialog.DestroyWindow();
}

TEST(BCGPDialog, BackgroundIsTheVisualManagersOrItsOwnColour)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CBCGPVisualManager::SetDefaultManager(nullptr);
    CBCGPDialog dialog(200);
    ASSERT_TRUE(dialog.Create(200));
    dialog.EnableVisualManagerStyle();
    EXPECT_EQ(GetGlobalData().clrBtnFace, ErasedColour(dialog.m_hWnd));
    dialog.SetBackgroundColor(RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), ErasedColour(dialog.m_hWnd));
    // Statics are drawn on that background, transparently.
    HDC dc = CreateCompatibleDC(nullptr);
    const LRESULT brush = SendMessageW(dialog.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(GetDlgItem(dialog.m_hWnd, 205)));
    EXPECT_NE(0, brush);
    EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
    DeleteDC(dc);
    dialog.DestroyWindow();
}

// The sheet hands the visual-manager style to its kit pages; a page's own
// colour stands in for the manager's.
TEST(BCGPPropertySheet, VisualManagerStyleReachesTheSheetAndItsPages)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_SHEET_TEST_RESOURCES);
    CBCGPVisualManager::SetDefaultManager(nullptr);
    CBCGPPropertyPage page(7300);
    CBCGPPropertySheet sheet(L"Kit sheet");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    ASSERT_NE(page.m_hWnd, nullptr);
    sheet.EnableVisualManagerStyle();
    EXPECT_TRUE(page.IsVisualManagerStyle());
    EXPECT_EQ(ErasedColour(page.m_hWnd), GetGlobalData().clrBtnFace);
    EXPECT_EQ(ErasedColour(sheet.m_hWnd), GetGlobalData().clrBtnFace);
    page.SetBackgroundColor(RGB(10, 20, 30));
    EXPECT_EQ(ErasedColour(page.m_hWnd), RGB(10, 20, 30));
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_NE(SendMessageW(page.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    DeleteDC(dc);
    sheet.DestroyWindow();
}
