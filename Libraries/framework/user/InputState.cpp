#include "framework/user/InputState.h"

#include <array>
#include <deque>

namespace {

struct KeyText {
    HWND hwnd;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    std::wstring text;
};

thread_local std::deque<KeyText> t_recent;
thread_local std::array<bool, 256> t_down{};

} // namespace

namespace InputState {

void RememberKeyText(const MSG& keyDown, const std::wstring& text)
{
    t_recent.push_back(KeyText{keyDown.hwnd, keyDown.wParam, keyDown.lParam, keyDown.time, text});
    if (t_recent.size() > 16)
        t_recent.pop_front();
}

std::wstring TextOfKeyMessage(const MSG& keyDown)
{
    for (auto it = t_recent.rbegin(); it != t_recent.rend(); ++it)
        if (it->hwnd == keyDown.hwnd && it->wParam == keyDown.wParam && it->lParam == keyDown.lParam &&
            it->time == keyDown.time)
            return it->text;
    return {};
}

void SetKeyDown(int virtualKey, bool down)
{
    if (virtualKey >= 0 && virtualKey < 256)
        t_down[static_cast<size_t>(virtualKey)] = down;
}

bool IsKeyDown(int virtualKey) { return virtualKey >= 0 && virtualKey < 256 && t_down[static_cast<size_t>(virtualKey)]; }

} // namespace InputState

SHORT GetKeyState(int virtualKey) { return InputState::IsKeyDown(virtualKey) ? static_cast<SHORT>(0x8000) : 0; }
SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }
