#include "TestSupport.h"

#include "framework/bcg/BCGPGlobalData.h"
#include "framework/bcg/CBCGPPropertyPage.h"
#include "framework/bcg/CBCGPPropertySheet.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/res/Resources.h"

#include <gtest/gtest.h>

namespace {

struct SheetResources {
    HMODULE module = LoadResourceModule(PIXORY_SHEET_TEST_RESOURCES);
    SheetResources() { RegisterResourceModule(module); }
    ~SheetResources()
    {
        UnregisterResourceModule(module);
        FreeResourceModule(module);
    }
};

COLORREF ErasedColour(HWND window)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const COLORREF c = GetPixel(dc, 4, 4);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return c;
}

} // namespace

// The sheet hands the visual-manager style to its kit pages; a page's own
// colour stands in for the manager's.
TEST(BCGPPropertySheet, VisualManagerStyleReachesTheSheetAndItsPages)
{
    Watchdog watchdog;
    TestApplication();
    SheetResources resources;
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
