#include "app/tables/DefaultDevelopSettingsCache.h"
#include "app/tables/NavigatorSizes.h"
#include "app/tables/NeighbourOffsets.h"
#include "app/tables/ProcessWideHolders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct Counted
{
    explicit Counted(std::atomic<int>& alive) : alive_(alive) { ++alive_; }
    ~Counted() { --alive_; }
    std::atomic<int>& alive_;
};

struct FakeSettings
{
    std::wstring source;
    int value = 0;
};

} // namespace

TEST(SharedSingletonHolder, CreateGetAndRelease)
{
    std::atomic<int> alive{0};
    SharedSingletonHolder<Counted> holder;
    EXPECT_EQ(holder.Get(), nullptr);
    holder.Release(); // empty: nothing happens

    int made = 0;
    auto make = [&] {
        ++made;
        return std::make_shared<Counted>(alive);
    };
    EXPECT_TRUE(holder.Create(make));
    EXPECT_TRUE(holder.Create(make)); // already filled: not made again
    EXPECT_EQ(made, 1);

    std::shared_ptr<Counted> reference = holder.Get();
    ASSERT_NE(reference, nullptr);
    holder.Release();
    EXPECT_EQ(holder.Get(), nullptr);
    EXPECT_EQ(alive.load(), 1); // still referenced
    reference.reset();
    EXPECT_EQ(alive.load(), 0);
}

TEST(SharedSingletonHolder, ProcessWideHoldersStartEmpty)
{
    EXPECT_EQ(Direct2DManagerHolder().Get(), nullptr);
    EXPECT_EQ(OpenClContextHolder().Get(), nullptr);
    EXPECT_EQ(DibFactoryHolder().Get(), nullptr);
    EXPECT_EQ(PrintProgressHolder().Get(), nullptr);
    EXPECT_EQ(&Direct2DManagerHolder(), &Direct2DManagerHolder());
    EXPECT_TRUE(ScreenCaptureWindowList().empty());
    EXPECT_GE(ScreenCaptureWindowList().capacity(), 32u);
    EXPECT_EQ(SharedNavigatorState().window, nullptr);
}

TEST(DefaultDevelopSettingsCache, LooksUpOnceAndFallsBackToBuiltInDefaults)
{
    int reads = 0;
    std::map<std::wstring, std::wstring> registry = {{L"Generic", L"7"}, {L"Broken", L"x"}};
    DefaultDevelopSettingsCache<FakeSettings>::Store store;
    store.readText = [&](const std::wstring& key) -> std::optional<std::wstring> {
        ++reads;
        auto found = registry.find(key);
        return found == registry.end() ? std::nullopt : std::optional<std::wstring>(found->second);
    };
    store.parse = [](const std::wstring& text) -> std::optional<FakeSettings> {
        if (text.empty() || text.find_first_not_of(L"0123456789") != std::wstring::npos)
            return std::nullopt;
        return FakeSettings{L"stored", std::stoi(text)};
    };
    store.builtInDefaults = [] { return FakeSettings{L"built-in", 0}; };
    store.writeText = [&](const std::wstring& key, const FakeSettings& settings) {
        registry[key] = std::to_wstring(settings.value);
    };
    DefaultDevelopSettingsCache<FakeSettings> cache(store);

    EXPECT_EQ(cache.Lookup(kGenericRawSettingsName).value, 7);
    EXPECT_EQ(cache.Lookup(L"Missing").source, L"built-in");
    EXPECT_EQ(cache.Lookup(L"Broken").source, L"built-in");
    EXPECT_EQ(reads, 3);
    registry[L"Missing"] = L"9"; // cached: the registry is not read again
    EXPECT_EQ(cache.Lookup(L"Missing").source, L"built-in");
    EXPECT_EQ(reads, 3);

    cache.Save(L"Generic", FakeSettings{L"saved", 12});
    EXPECT_EQ(cache.Lookup(L"Generic").value, 12);
    EXPECT_EQ(registry[L"Generic"], L"12");
    // Keys are compared exactly.
    EXPECT_EQ(cache.Lookup(L"generic").source, L"built-in");
}

TEST(DefaultDevelopSettingsCache, ConcurrentLookupsAndSavesAreSafe)
{
    DefaultDevelopSettingsCache<FakeSettings>::Store store;
    store.builtInDefaults = [] { return FakeSettings{L"built-in", 1}; };
    DefaultDevelopSettingsCache<FakeSettings> cache(store);
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                const std::wstring key = L"key" + std::to_wstring(i % 16);
                if (t == 0 && i % 7 == 0)
                    cache.Save(key, FakeSettings{L"saved", 2});
                const int value = cache.Lookup(key).value;
                if (value != 1 && value != 2)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(NavigatorSizes, ScaledByHorizontalPixelsPerInch)
{
    struct Case
    {
        std::optional<int> ppi;
        int first;
        int second;
    };
    const Case cases[] = {{96, 12, 10}, {144, 18, 15}, {120, 15, 13}, {192, 24, 20}, {std::nullopt, 12, 10}, {0, 12, 10}};
    for (const Case& c : cases) {
        const NavigatorSizes sizes = NavigatorSizes::Compute(c.ppi);
        EXPECT_EQ(sizes.first, c.first);
        EXPECT_EQ(sizes.second, c.second);
    }
}

TEST(NeighbourOffsets, WalkAroundThePixel)
{
    const NeighbourOffset expected[] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(NeighbourOffsets[i].x, expected[i].x);
        EXPECT_EQ(NeighbourOffsets[i].y, expected[i].y);
        // Neighbours that follow each other circularly touch.
        const NeighbourOffset& next = NeighbourOffsets[(i + 1) % 8];
        EXPECT_LE(std::abs(next.x - NeighbourOffsets[i].x) + std::abs(next.y - NeighbourOffsets[i].y), 2);
    }
}
