#include "TestSupport.h"

#include "framework/afx/CAnimateCtrl.h"
#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/res/Resources.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kStrip = 29300;     // four 4 x 4 frames: magenta, red, green, blue
constexpr UINT_PTR kFrameTimer = 1; // the control's own timer

std::vector<WORD> g_notices;
bool g_destroyOnStop = false;

LRESULT AnimationParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        g_notices.push_back(HIWORD(wParam));
        if (HIWORD(wParam) == ACN_STOP && g_destroyOnStop)
            DestroyWindow(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    if (message == WM_CTLCOLORSTATIC)
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HMODULE TestModule()
{
    static HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    return module;
}

// The colour at a point of what the control paints.
COLORREF Painted(HWND control, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateBitmap(16, 16, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, surface);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
    return colour;
}

struct AnimationFixture : ::testing::Test {
    void SetUp() override
    {
        TestApplication();
        RegisterControlClasses();
        RegisterTestClass(L"AnimationParent", AnimationParentProc);
        parent = CreateWindowExW(0, L"AnimationParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        g_notices.clear();
        g_destroyOnStop = false;
    }
    void TearDown() override { DestroyWindow(parent); }
    HWND Make(DWORD style)
    {
        return CreateWindowExW(0, ANIMATE_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, 16, 16, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(101)), nullptr, nullptr);
    }
    HWND parent = nullptr;
};

} // namespace

TEST_F(AnimationFixture, PlaysTheFramesOfAClipAndTellsTheParent)
{
    Watchdog watchdog;
    ASSERT_TRUE(TestModule());
    CAnimateCtrl control;
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 40, 40}, CWnd::FromHandle(parent), 101));
    EXPECT_FALSE(control.Play(0, 0xFFFF, static_cast<UINT>(-1))); // nothing open
    EXPECT_FALSE(control.Open(4711, TestModule()));
    ASSERT_TRUE(control.Open(kStrip, TestModule()));
    RECT r{};
    GetClientRect(control.m_hWnd, &r);
    EXPECT_EQ(r.right, 4); // the window takes a frame's size
    EXPECT_EQ(Painted(control.m_hWnd, 1, 1), RGB(255, 0, 255));

    // Frames 1 to 3 twice, then the clip stops by itself.
    ASSERT_TRUE(control.Play(1, 3, 2));
    EXPECT_TRUE(control.IsPlaying());
    const COLORREF expected[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 255, 0),
                                 RGB(0, 0, 255)};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Painted(control.m_hWnd, 1, 1), expected[i]) << i;
        SendMessageW(control.m_hWnd, WM_TIMER, kFrameTimer, 0);
    }
    EXPECT_FALSE(control.IsPlaying());
    EXPECT_EQ(g_notices, (std::vector<WORD>{ACN_START, ACN_STOP}));

    // Played for ever until stopped; a stop of a stopped clip says nothing.
    g_notices.clear();
    ASSERT_TRUE(control.Play(0, 0xFFFF, static_cast<UINT>(-1)));
    for (int i = 0; i < 9; ++i)
        SendMessageW(control.m_hWnd, WM_TIMER, kFrameTimer, 0);
    EXPECT_TRUE(control.IsPlaying());
    EXPECT_EQ(Painted(control.m_hWnd, 1, 1), RGB(255, 0, 0)); // frame 9 % 4
    control.Stop();
    control.Stop();
    EXPECT_EQ(g_notices, (std::vector<WORD>{ACN_START, ACN_STOP}));
    EXPECT_TRUE(control.Close());
    EXPECT_FALSE(control.Play(0, 0, 1));
}

TEST_F(AnimationFixture, CentredTransparentClipsShowTheParentsBackground)
{
    Watchdog watchdog;
    HWND animation = Make(ACS_CENTER | ACS_TRANSPARENT);
    ASSERT_TRUE(SendMessageW(animation, ACM_OPENW, reinterpret_cast<WPARAM>(TestModule()),
                             reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(kStrip))));
    RECT r{};
    GetClientRect(animation, &r);
    EXPECT_EQ(r.right, 16); // centred: the window keeps its size
    // Frame 0 sits at (6, 6); its magenta (the first pixel's colour) is
    // transparent, its right half is not.
    EXPECT_EQ(Painted(animation, 6, 6), RGB(255, 255, 255));
    EXPECT_EQ(Painted(animation, 9, 7), RGB(10, 20, 30));
    EXPECT_EQ(Painted(animation, 1, 1), RGB(255, 255, 255));
}

TEST_F(AnimationFixture, AParentMayDestroyTheControlWhenItStops)
{
    Watchdog watchdog;
    HWND animation = Make(ACS_AUTOPLAY);
    ASSERT_TRUE(SendMessageW(animation, ACM_OPENW, reinterpret_cast<WPARAM>(TestModule()),
                             reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(kStrip))));
    EXPECT_TRUE(SendMessageW(animation, ACM_ISPLAYING, 0, 0)); // plays on opening
    g_destroyOnStop = true;
    SendMessageW(animation, ACM_STOP, 0, 0);
    EXPECT_FALSE(IsWindow(animation));

    // Re-opening stops the running clip first; the parent may destroy it then.
    HWND second = Make(ACS_AUTOPLAY);
    SendMessageW(second, ACM_OPENW, reinterpret_cast<WPARAM>(TestModule()), reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(kStrip)));
    EXPECT_FALSE(SendMessageW(second, ACM_OPENW, reinterpret_cast<WPARAM>(TestModule()),
                              reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(kStrip))));
    EXPECT_FALSE(IsWindow(second));
}
