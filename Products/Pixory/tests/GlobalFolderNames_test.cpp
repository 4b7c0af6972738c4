#include "app/globals/GlobalFolderNames.h"

#include "common/text/ResourceStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_loads{0};

// The originals text is slow to load, so concurrent first callers meet; the
// developed text is missing.
int SlowLoader(HINSTANCE, UINT id, wchar_t* buffer, int bufferChars)
{
    ++g_loads;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::wstring text = id == IDS_ORIGINALS_FOLDER_NAME ? L"Originals (localised)" : L"";
    const int length = std::min(static_cast<int>(text.size()), bufferChars - 1);
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = L'\0';
    return length;
}

// The names are process-wide and loaded once, so one test covers both.
TEST(GlobalFolderNames, LoadedOnceUnderContentionWithDefaults)
{
    SetResourceStringLoader(&SlowLoader);
    std::atomic<bool> go{false};
    std::vector<const std::wstring*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            seen[t] = &GetOriginalsFolderName();
        });
    }
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(g_loads.load(), 1);
    for (const std::wstring* name : seen) {
        ASSERT_EQ(name, seen[0]);
        EXPECT_EQ(*name, L"Originals (localised)");
    }

    EXPECT_EQ(GetDevelopedFolderName(), L"[Developed]");
    EXPECT_EQ(GetDevelopedFolderName(), L"[Developed]");
    EXPECT_EQ(g_loads.load(), 2);
    SetResourceStringLoader(nullptr);
}

}  // namespace
