#include "TestSupport.h"

#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/LayeredWindows.h"
#include "framework/user/WindowEntry.h"

#include <gtest/gtest.h>

namespace {

// A 32-bit top-down DIB section filled with one premultiplied BGRA pixel.
HBITMAP FilledSection(int cx, int cy, DWORD bgra, HDC* dc)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, 0, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int i = 0; i < cx * cy; ++i)
        pixels[i] = bgra;
    *dc = CreateCompatibleDC(nullptr);
    SelectObject(*dc, bitmap);
    return bitmap;
}

} // namespace

TEST(LayeredWindows, UpdateLayeredWindowShowsAPremultipliedImageOnATranslucentHost)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"LayeredWindow", DefWindowProcW);
    HWND hwnd = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, L"LayeredWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                10, 10, nullptr, nullptr, nullptr, nullptr);
    QWidget* host = WindowTable::Find(hwnd)->host.data();
    EXPECT_TRUE(host->testAttribute(Qt::WA_TranslucentBackground));
    HDC dc = nullptr;
    HBITMAP bitmap = FilledSection(40, 30, 0x80800000u, &dc); // half-transparent red, premultiplied
    const POINT at{100, 50}, from{0, 0};
    const SIZE size{40, 30};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(UpdateLayeredWindow(hwnd, nullptr, &at, &size, dc, &from, 0, &blend, ULW_ALPHA));
    RECT r{};
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 40);
    const QImage shown = LayeredImageOf(hwnd);
    ASSERT_EQ(shown.size(), QSize(40, 30));
    EXPECT_EQ(qAlpha(shown.pixel(5, 5)), 0x80);
    EXPECT_EQ(reinterpret_cast<const QRgb*>(shown.constScanLine(5))[5], 0x80800000u); // the same premultiplied bytes

    // A constant alpha scales every pixel; the bitmap's alpha is ignored
    // without AC_SRC_ALPHA.
    BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
    ASSERT_TRUE(UpdateLayeredWindow(hwnd, nullptr, nullptr, &size, dc, &from, 0, &half, ULW_ALPHA));
    EXPECT_EQ(reinterpret_cast<const QRgb*>(LayeredImageOf(hwnd).constScanLine(0))[0], 0x80400000u); // opaque 0x80 red at half
    // A part outside the bitmap is refused.
    const POINT outside{20, 0};
    EXPECT_FALSE(UpdateLayeredWindow(hwnd, nullptr, nullptr, &size, dc, &outside, 0, &blend, ULW_ALPHA));
    DestroyWindow(hwnd);
    EXPECT_TRUE(LayeredImageOf(hwnd).isNull());

    // A window that is not layered takes none of it.
    HWND plain = CreateWindowExW(0, L"LayeredWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(UpdateLayeredWindow(plain, nullptr, &at, &size, dc, &from, 0, &blend, ULW_ALPHA));
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 128, LWA_ALPHA));
    DestroyWindow(plain);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(LayeredWindows, WindowOpacityFromTheLayeredAttributes)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"LayeredWindow", DefWindowProcW);
    HWND hwnd = CreateWindowExW(WS_EX_LAYERED, L"LayeredWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_TRUE(SetLayeredWindowAttributes(hwnd, RGB(1, 2, 3), 64, LWA_ALPHA));
    EXPECT_NEAR(WindowTable::Find(hwnd)->host->windowOpacity(), 64 / 255.0, 0.01);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags));
    EXPECT_EQ(key, RGB(1, 2, 3));
    EXPECT_EQ(alpha, 64);
    EXPECT_EQ(flags, LWA_ALPHA);
    DestroyWindow(hwnd);
}
