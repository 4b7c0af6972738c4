#include "app/globals/GlobalFolderNames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_loads{0};

// The originals text is slow to load, so concurrent first callers meet; the
// developed text is missing.
std::wstring SlowLoader(UINT id)
{
    ++g_loads;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return id == IDS_ORIGINALS_FOLDER_NAME ? L"Originals (localised)" : L"";
}

// The names are process-wide and loaded once, so one test covers both.
TEST(GlobalFolderNames, LoadedOnceUnderContentionWithDefaults)
{
    SetFolderNameTextLoader(&SlowLoader);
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
}

}  // namespace
