#include "TestSupport.h"

#include "framework/comctl/Controls.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

HWND g_doomed = nullptr;
WORD g_doomOn = 0;

LRESULT DoomingParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == g_doomOn && reinterpret_cast<HWND>(lParam) == g_doomed && g_doomed)
        DestroyWindow(std::exchange(g_doomed, nullptr));
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// A click gives a control the focus first; a parent that destroys the control
// on hearing of the focus leaves a control that touches none of its freed
// state afterwards (the sanitizer build shows a slip).
TEST(ControlDestruction, AParentDestroyingAControlOnItsFocusNoticeEndsTheClickThere)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"DoomingParent", DoomingParentProc);
    struct Case {
        const wchar_t* className;
        DWORD style;
        WORD notice;
    };
    for (const Case& c : {Case{L"Button", BS_PUSHBUTTON | BS_NOTIFY, BN_SETFOCUS}}) {
        HWND parent = CreateWindowExW(0, L"DoomingParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                                      nullptr, nullptr);
        HWND control = CreateWindowExW(0, c.className, L"Go", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 100, 80, parent,
                                       reinterpret_cast<HMENU>(5), nullptr, nullptr);
        ASSERT_TRUE(control);
        g_doomed = control;
        g_doomOn = c.notice;
        SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 20));
        EXPECT_FALSE(IsWindow(control)) << c.className;
        EXPECT_NE(GetCapture(), control);
        g_doomed = nullptr;
        DestroyWindow(parent);
    }
}
