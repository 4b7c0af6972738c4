#include "commonui/window/DibViewWindow.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/tests/TestSupport.h"
#include "platform/BitmapRecords.h"
#include "globalmem/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

HGLOBAL PackedDib(int width, int height, size_t cutBytes = 0)
{
    const size_t stride = ((width * 24 + 31) / 32) * 4;
    const size_t bytes = sizeof(BITMAPINFOHEADER) + stride * height - cutBytes;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    BITMAPINFOHEADER header{sizeof header, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(GlobalLock(block), &header, sizeof header);
    GlobalUnlock(block);
    return block;
}

} // namespace

TEST(DibViewWindow, TakesAPackedDibAndFitsItsRectangle)
{
    Watchdog watchdog;
    TestApplication();
    ASSERT_TRUE(RegisterDibViewClass(nullptr));
    EXPECT_TRUE(RegisterDibViewClass(nullptr));
    HWND view = CreateWindowExW(0, L"DibViewWndClass", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    RECT bounds{0, 0, 100, 100};
    EXPECT_EQ(SendMessageW(view, DVM_FITTORECT, 0, reinterpret_cast<LPARAM>(&bounds)), 0); // no bitmap yet

    HGLOBAL shortBlock = PackedDib(3, 2, 4);
    EXPECT_EQ(SendMessageW(view, DVM_SETPACKEDDIB, 0, reinterpret_cast<LPARAM>(shortBlock)), 0);
    HGLOBAL block = PackedDib(3, 2);
    EXPECT_EQ(SendMessageW(view, DVM_SETPACKEDDIB, 0, reinterpret_cast<LPARAM>(block)), 1);
    EXPECT_EQ(SendMessageW(view, DVM_FITTORECT, 0, reinterpret_cast<LPARAM>(&bounds)), 1);
    RECT r{};
    GetWindowRect(view, &r);
    EXPECT_EQ(r.right - r.left, 7);
    EXPECT_EQ(r.bottom - r.top, 6);
    EXPECT_EQ(r.left, (100 - 7) / 2);
    EXPECT_EQ(r.top, (100 - 6) / 2);
    ShowWindow(view, SW_SHOW);
    UpdateWindow(view);
    DestroyWindow(view);
    GlobalUnlock(block);
    GlobalFree(block);
    GlobalUnlock(shortBlock);
    GlobalFree(shortBlock);
}

TEST(DibViewWindow, RefusesBitFieldDibsWhoseRowsOrMasksPassTheBlock)
{
    Watchdog watchdog;
    TestApplication();
    ASSERT_TRUE(RegisterDibViewClass(nullptr));
    HWND view = CreateWindowExW(0, L"DibViewWndClass", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* label;
        LONG width;
        LONG height;
        size_t payload; // bytes after the header
        LRESULT expected;
    };
    const Case cases[] = {
        {"masks and one pixel", 1, 1, 12 + 4, 1},
        {"one pixel but no masks", 1, 1, 4, 0},
        {"far more rows than the block holds", 4, 100000, 12 + 16, 0},
        {"a row size whose product overflows", 0x7FFFFFFF, -0x7FFFFFFF, 12 + 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + c.payload);
        BITMAPINFOHEADER header{sizeof header, c.width, c.height, 1, 32, BI_BITFIELDS, 0, 0, 0, 0, 0};
        BYTE* p = static_cast<BYTE*>(GlobalLock(block));
        std::memcpy(p, &header, sizeof header);
        if (c.payload >= 12) {
            const DWORD masks[3] = {0xFF0000, 0xFF00, 0xFF};
            std::memcpy(p + sizeof header, masks, sizeof masks);
        }
        GlobalUnlock(block);
        EXPECT_EQ(SendMessageW(view, DVM_SETPACKEDDIB, 0, reinterpret_cast<LPARAM>(block)), c.expected);
        ShowWindow(view, SW_SHOW);
        UpdateWindow(view); // paints what was taken
        SendMessageW(view, DVM_SETDIB, 0, 0);
        UpdateWindow(view);
        GlobalUnlock(block);
        GlobalFree(block);
    }
    DestroyWindow(view);
}
