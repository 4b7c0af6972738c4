#include "TestSupport.h"

#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/ScrollWindow.h"
#include "framework/user/WindowEntry.h"
#include "framework/user/WindowOverlay.h"

#include <gtest/gtest.h>

namespace {

int g_paints = 0;
const COLORREF kFace = RGB(200, 220, 240);

LRESULT FaceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        ++g_paints;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH brush = CreateSolidBrush(kFace);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct Scene {
    HWND parent = nullptr;
    HWND child = nullptr;
    Scene()
    {
        TestApplication();
        RegisterTestClass(L"FaceWindow", FaceProc);
        parent = CreateWindowExW(0, L"FaceWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr, nullptr,
                                 nullptr);
        child = CreateWindowExW(0, L"FaceWindow", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 10, 100, 80, parent,
                                nullptr, nullptr, nullptr);
    }
    ~Scene() { DestroyWindow(parent); }
    // The child's client pixel as it appears on screen (painted, then the overlay).
    QRgb Shown(int x, int y) const
    {
        QWidget* host = WindowTable::Find(child)->host.data();
        return host->grab().toImage().pixel(x + 1, y + 1) & 0xFFFFFFu; // inside the border
    }
};

void InvertLine(HWND hwnd)
{
    HDC dc = GetDC(hwnd);
    SetROP2(dc, R2_NOT);
    MoveToEx(dc, 0, 5, nullptr);
    LineTo(dc, 50, 5);
    ReleaseDC(hwnd, dc);
}

constexpr QRgb kFaceRgb = 0xC8DCF0;     // kFace as Qt reads it
constexpr QRgb kInvertedRgb = 0x37230F; // its inverse

} // namespace

TEST(WindowOverlay, DrawingOutsidePaintingStaysUntilInvalidatedAndXorPairsCancel)
{
    Watchdog watchdog;
    Scene scene;
    EXPECT_EQ(scene.Shown(10, 5), kFaceRgb);
    InvertLine(scene.child);
    EXPECT_TRUE(WindowOverlay::Has(scene.child));
    EXPECT_EQ(scene.Shown(10, 5), kInvertedRgb);
    EXPECT_EQ(scene.Shown(10, 6), kFaceRgb);
    EXPECT_EQ(scene.Shown(50, 5), kFaceRgb); // the last pixel of a line is left out
    // Painting again keeps the drawing; the same XOR figure removes it.
    EXPECT_EQ(scene.Shown(10, 5), kInvertedRgb);
    InvertLine(scene.child);
    EXPECT_FALSE(WindowOverlay::Has(scene.child));
    EXPECT_EQ(scene.Shown(10, 5), kFaceRgb);

    // An invalidated area loses what was drawn there, and only there.
    InvertLine(scene.child);
    const RECT left{0, 0, 20, 80};
    InvalidateRect(scene.child, &left, TRUE);
    EXPECT_EQ(scene.Shown(10, 5), kFaceRgb);
    EXPECT_EQ(scene.Shown(30, 5), kInvertedRgb);
    InvalidateRect(scene.child, nullptr, TRUE);
    EXPECT_FALSE(WindowOverlay::Has(scene.child));
}

// The overlay does not move with scrolled pixels, so scrolling drops it
// where the pixels move instead of leaving it over content it no longer
// belongs to.
TEST(WindowOverlay, ScrollingTheWindowDropsWhatWasDrawnOverTheMovingArea)
{
    Watchdog watchdog;
    Scene scene;
    InvertLine(scene.child);
    ASSERT_TRUE(WindowOverlay::Has(scene.child));
    ScrollWindowEx(scene.child, 0, -10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    EXPECT_FALSE(WindowOverlay::Has(scene.child));
    EXPECT_EQ(scene.Shown(10, 5), kFaceRgb);
}

TEST(WindowOverlay, ADeviceContextUsedOnlyToMeasureNeverPaints)
{
    Watchdog watchdog;
    Scene scene;
    g_paints = 0;
    HDC dc = GetDC(scene.child);
    SIZE size{};
    GetTextExtentPoint32W(dc, L"Measure", 7, &size);
    ReleaseDC(scene.child, dc);
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(g_paints, 0);
    EXPECT_FALSE(WindowOverlay::Has(scene.child));
}

TEST(WindowOverlay, PrintClientPaintsTheWindowIntoAMemoryDcAtItsOrigin)
{
    Watchdog watchdog;
    Scene scene;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 160;
    info.bmiHeader.biHeight = 120;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, 0, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetViewportOrgEx(dc, 10, 5, nullptr);
    SendMessageW(scene.child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    EXPECT_EQ(GetPixel(dc, 10, 5), kFace);
    EXPECT_EQ(GetPixel(dc, 10 + 97, 5 + 77), kFace); // the 98 x 78 client area
    EXPECT_EQ(GetPixel(dc, 10 + 98, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 9, 5), RGB(0, 0, 0));
    // The parent with its children, the whole window.
    SendMessageW(scene.parent, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN);
    EXPECT_NE(GetPixel(dc, 20, 10), kFace); // the child's border
    EXPECT_EQ(GetPixel(dc, 25, 15), kFace);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}
