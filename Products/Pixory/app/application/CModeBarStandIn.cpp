#include "app/application/CModeBarStandIn.h"

#include "app/application/ModeKind.h"
#include "framework/res/Resources.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <string>

namespace {
constexpr int kButtonWidth = 84;
}

BOOL CModeBarStandIn::CreateBar(CWnd* frame)
{
    if (!CreateEx(0, AfxRegisterWndClass(L"PixoryModeBar"), L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0,
                  kHeight, frame->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_MODE_BAR))))
        return FALSE;
    // The button texts are the command prompts of the switch commands.
    for (UINT id = ID_MODE_MANAGE; id <= ID_MODE_DASHBOARD; ++id) {
        const std::wstring text = LoadResourceString(id);
        const int x = static_cast<int>(id - ID_MODE_MANAGE) * kButtonWidth + 2;
        ::CreateWindowExW(0, L"Button", text.c_str(), WS_CHILD | WS_VISIBLE, x, 2, kButtonWidth - 4, kHeight - 4,
                          m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
    return TRUE;
}

LRESULT CModeBarStandIn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The bar only sends the command; the window decides what it does.
    if (message == WM_COMMAND) {
        if (HWND frame = ::GetParent(m_hWnd))
            return ::SendMessageW(frame, WM_COMMAND, wParam, lParam);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
