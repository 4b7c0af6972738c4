#include "framework/user/Hooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// How a hook passes the call on.
enum class PassOn { OwnHandle, NewestHandle, NullHandle, AfterUnhookingItself };

struct Chain {
    PassOn mode = PassOn::OwnHandle;
    HHOOK handles[3]{};
    std::string calls;
};
Chain* g_chain = nullptr;

LRESULT Hook(char name, int index, int code, WPARAM wParam, LPARAM lParam)
{
    g_chain->calls += name;
    if (g_chain->calls.size() > 10)
        return -1; // the chain went round in circles
    HHOOK passOn = g_chain->handles[index];
    switch (g_chain->mode) {
    case PassOn::OwnHandle:
        break;
    case PassOn::NewestHandle:
        passOn = g_chain->handles[2];
        break;
    case PassOn::NullHandle:
        passOn = nullptr;
        break;
    case PassOn::AfterUnhookingItself:
        if (index == 1) {
            UnhookWindowsHookEx(passOn);
            g_chain->handles[1] = nullptr;
        }
        break;
    }
    const LRESULT next = CallNextHookEx(passOn, code, wParam, lParam);
    return index == 0 ? 40 : next + 1;
}

LRESULT Oldest(int code, WPARAM wParam, LPARAM lParam) { return Hook('A', 0, code, wParam, lParam); }
LRESULT Middle(int code, WPARAM wParam, LPARAM lParam) { return Hook('B', 1, code, wParam, lParam); }
LRESULT Newest(int code, WPARAM wParam, LPARAM lParam) { return Hook('C', 2, code, wParam, lParam); }

} // namespace

// Whatever handle a hook passes on (its own, another one of the chain, none,
// or its own after unhooking itself), the rest of the chain runs once each,
// newest first, as on Windows, where the handle is ignored.
TEST(Hooks, CallNextHookExRunsTheRestOfTheChainOnce)
{
    for (PassOn mode : {PassOn::OwnHandle, PassOn::NewestHandle, PassOn::NullHandle, PassOn::AfterUnhookingItself}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Chain chain;
        chain.mode = mode;
        g_chain = &chain;
        chain.handles[0] = SetWindowsHookExW(WH_CBT, Oldest, nullptr, 0);
        chain.handles[1] = SetWindowsHookExW(WH_CBT, Middle, nullptr, 0);
        chain.handles[2] = SetWindowsHookExW(WH_CBT, Newest, nullptr, 0);
        // A hook of another kind is never part of the chain.
        HHOOK other = SetWindowsHookExW(WH_GETMESSAGE, Middle, nullptr, 0);
        LRESULT result = 0;
        EXPECT_TRUE(CallHookChain(WH_CBT, HCBT_ACTIVATE, 0, 0, &result));
        EXPECT_EQ(chain.calls, "CBA");
        EXPECT_EQ(result, 42);
        // Once the chain has returned, a hook's own handle passes on as before.
        chain.calls.clear();
        EXPECT_EQ(CallNextHookEx(chain.handles[2], HCBT_ACTIVATE, 0, 0), mode == PassOn::AfterUnhookingItself ? 40 : 41);
        for (HHOOK h : chain.handles) {
            if (h) {
                EXPECT_TRUE(UnhookWindowsHookEx(h));
            }
        }
        EXPECT_TRUE(UnhookWindowsHookEx(other));
        EXPECT_FALSE(CallHookChain(WH_CBT, HCBT_ACTIVATE, 0, 0, nullptr));
        g_chain = nullptr;
    }
}
