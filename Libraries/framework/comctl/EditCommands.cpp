#include "framework/comctl/EditCommands.h"

#include "framework/comctl/Controls.h"
#include "framework/user/InputState.h"
#include "framework/user/Messaging.h"

namespace {

constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;

bool KeyIsDown(WPARAM vk) { return GetKeyState(static_cast<int>(vk)) < 0; }

} // namespace

bool SendEditCommandForCharacter(HWND hwnd, wchar_t ch)
{
    switch (ch) {
    case 1:
        SendMessageW(hwnd, EM_SETSEL, 0, -1);
        return true;
    case 3:
        SendMessageW(hwnd, WM_COPY, 0, 0);
        return true;
    case 22:
        SendMessageW(hwnd, WM_PASTE, 0, 0);
        return true;
    case 24:
        SendMessageW(hwnd, WM_CUT, 0, 0);
        return true;
    case 26:
        SendMessageW(hwnd, EM_UNDO, 0, 0);
        return true;
    default:
        return false;
    }
}

bool SendEditCommandForKey(HWND hwnd, WPARAM vk)
{
    if (vk == VK_DELETE && KeyIsDown(VK_SHIFT)) {
        SendMessageW(hwnd, WM_CUT, 0, 0);
        return true;
    }
    if (vk != VK_INSERT)
        return false;
    if (KeyIsDown(VK_CONTROL))
        SendMessageW(hwnd, WM_COPY, 0, 0);
    else if (KeyIsDown(VK_SHIFT))
        SendMessageW(hwnd, WM_PASTE, 0, 0);
    return true;
}
