#include "framework/user/Accelerators.h"

#include "framework/res/Resources.h"
#include "framework/user/HandleTable.h"
#include "framework/user/InputState.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

HandleTable<std::vector<ACCEL>>& Tables()
{
    static HandleTable<std::vector<ACCEL>> tables;
    return tables;
}

HACCEL Add(std::vector<ACCEL> entries)
{
    return reinterpret_cast<HACCEL>(Tables().Add(std::make_shared<std::vector<ACCEL>>(std::move(entries))));
}

std::shared_ptr<std::vector<ACCEL>> Find(HACCEL table)
{
    return table ? Tables().Find(reinterpret_cast<std::uint64_t>(table)) : nullptr;
}

constexpr int VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12;

} // namespace

HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name)
{
    ResourceBytes bytes = FindResourceBytes(module, name, RT_ACCELERATOR);
    if (!bytes)
        return nullptr;
    // Resource entries are 8 bytes: flags, key, command, padding; the last
    // one has the 0x80 flag.
    std::vector<ACCEL> entries;
    for (size_t at = 0; at + 8 <= bytes.size; at += 8) {
        const BYTE* e = bytes.data + at;
        const auto flags = static_cast<WORD>(e[0] | (e[1] << 8));
        entries.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F), static_cast<WORD>(e[2] | (e[3] << 8)),
                                static_cast<WORD>(e[4] | (e[5] << 8))});
        if (flags & 0x80)
            break;
    }
    return entries.empty() ? nullptr : Add(std::move(entries));
}

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    return Add(std::vector<ACCEL>(entries, entries + count));
}

int CopyAcceleratorTableW(HACCEL table, ACCEL* out, int count)
{
    auto entries = Find(table);
    if (!entries)
        return 0;
    if (!out)
        return static_cast<int>(entries->size());
    const int n = std::min<int>(count, static_cast<int>(entries->size()));
    std::copy_n(entries->begin(), std::max(n, 0), out);
    return n;
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    return table && Tables().Remove(reinterpret_cast<std::uint64_t>(table)) ? TRUE : FALSE;
}

int TranslateAcceleratorW(HWND hwnd, HACCEL table, const MSG* msg)
{
    auto entries = Find(table);
    if (!entries || !msg || !IsWindow(hwnd))
        return 0;
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    const bool charMessage = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!keyDown && !charMessage)
        return 0;
    const bool shift = InputState::IsKeyDown(VK_SHIFT);
    const bool control = InputState::IsKeyDown(VK_CONTROL);
    const bool alt = InputState::IsKeyDown(VK_MENU) || (msg->lParam & (1 << 29));
    for (const ACCEL& a : *entries) {
        bool match = false;
        if (a.fVirt & FVIRTKEY) {
            match = keyDown && msg->wParam == a.key && shift == ((a.fVirt & FSHIFT) != 0) &&
                    control == ((a.fVirt & FCONTROL) != 0) && alt == ((a.fVirt & FALT) != 0);
        } else if (charMessage) {
            match = msg->wParam == a.key && alt == ((a.fVirt & FALT) != 0);
        }
        if (match) {
            SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
            return 1;
        }
    }
    return 0;
}
