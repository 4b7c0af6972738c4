#include "plugins/filters/PSFilterObserver.h"
#include "plugins/filters/PSPluginLoader.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::vector<std::string> g_log;

struct FakePlugIn : PSPlugInObject {
    std::int32_t support = 0;
    std::int32_t GetSupportValue() override { return support; }
};

struct FakeFilter : PSFilter {
    FakeFilter(std::string category, std::string name, FakePlugIn* plugIn)
        : category(std::move(category)), name(std::move(name)), plugIn(plugIn) {}
    PSPlugInObject* GetPlugIn() override { return plugIn; }
    std::string GetName() override { return name; }
    std::string GetCategory() override { return category; }
    std::string category, name;
    FakePlugIn* plugIn;
};

struct FakeCategory : PSCategory {
    std::vector<PSFilter*> filters;
    PSFilter* const* GetFilters() override { return filters.data(); }
    int GetFilterCount() override { return static_cast<int>(filters.size()); }
};

// Categories appear once a folder has been added, as a library finds them.
struct FakeHost : PSHostInstance {
    void AddPlugInFolder(const std::wstring& folder, int) override { folders.push_back(folder); }
    PSCategory* const* GetCategories() override { return shown.data(); }
    int GetCategoryCount() override { return folders.empty() ? 0 : static_cast<int>(shown.size()); }
    void SetOptionA(int value) override { g_log.push_back("A" + std::to_string(value)); }
    void SetOptionB(int value) override { g_log.push_back("B" + std::to_string(value)); }
    bool IsModeB() override { return modeB; }
    bool BeginRun(PSPlugInObject*, CPSObserver*) override { return begins; }
    bool PrepareFilter(PSPlugInObject*, PSFilter*) override { return true; }
    std::uint16_t RunFilter(PSPlugInObject*, PSFilter*, PSImageProvider*, std::intptr_t value,
                            CPSObserver* observer) override
    {
        observer->OnStart();
        observer->OnProgress(5, 10);
        if (value == 1)
            throw std::runtime_error("filter failed");
        if (value == 2) {
            std::int16_t status = 1;
            EXPECT_EQ(observer->CheckAbort(&status), CPSFilterObserver::kAbort);
            EXPECT_EQ(status, -128);
            std::int16_t clear = 0;
            EXPECT_EQ(observer->ShouldStop(&clear), CPSFilterObserver::kStop);
        }
        return 7;
    }
    void FinishFilter(PSPlugInObject*, PSFilter*) override { g_log.push_back("finish"); }
    void EndRun(PSPlugInObject*) override { g_log.push_back("end"); }

    std::vector<std::wstring> folders;
    std::vector<PSCategory*> shown;
    bool modeB = false;
    bool begins = true;
};

FakeHost* g_host = nullptr;

FilterHostEntries Entries()
{
    FilterHostEntries entries;
    entries.initializeSimd = [] { g_log.push_back("simd"); };
    entries.initializeKelvane = [] { g_log.push_back("init"); };
    entries.uninitializeKelvane = [] { g_log.push_back("uninit"); };
    entries.uninitializeSimd = [] { g_log.push_back("unsimd"); };
    entries.getInstance = []() -> PSHostInstance* { return g_host; };
    entries.getInstructionSet = []() -> std::intptr_t { return 3; };
    return entries;
}

class FilterHost : public ::testing::Test {
protected:
    FilterHost()
        : blur_("Blur", "Soft", &plugIn_), gauss_("Blur", "Gauss", &plugIn_), paint_("Art", "Paint", &plugIn_),
          secret_("**Hidden**", "Secret", &plugIn_), nameless_("", "Nameless", &plugIn_),
          orphan_("Art", "Orphan", nullptr)
    {
        g_log.clear();
        g_host = &host_;
        first_.filters = {&blur_, &gauss_, &secret_};
        second_.filters = {&paint_, &nameless_, &orphan_};
        host_.shown = {&first_, &second_};
    }
    ~FilterHost() override { g_host = nullptr; }

    FakeHost host_;
    FakePlugIn plugIn_;
    FakeFilter blur_, gauss_, paint_, secret_, nameless_, orphan_;
    FakeCategory first_, second_;
};

}  // namespace

TEST(FilterHostLibrary, WithoutTheLibraryNoFilterIsOffered)
{
    CPSPluginLoader loader(L"/nonexistent/filter-host.so", {L"/filters"});
    EXPECT_FALSE(loader.HasHostInstance());
    FilterMenu menu;
    EXPECT_FALSE(loader.BuildFilterMenu(menu));
    EXPECT_TRUE(menu.empty());
    EXPECT_EQ(loader.GetFilterName(CPSPluginLoader::kFirstFilterCommand), L"");
    EXPECT_FALSE(loader.IsFilterEnabled(CPSPluginLoader::kFirstFilterCommand, nullptr));
    std::shared_ptr<CPSFilterTask> task;
    EXPECT_FALSE(loader.StartFilter(CPSPluginLoader::kFirstFilterCommand, {}, task).valid());
}

TEST_F(FilterHost, FiltersBecomeNumberedCommandsInSortedSubmenus)
{
    {
        CPSPluginLoader loader(Entries(), {L"/a", L"/b"});
        EXPECT_EQ(g_log, (std::vector<std::string>{"simd", "init", "A0", "B1"}));
        FilterMenu menu;
        ASSERT_TRUE(loader.BuildFilterMenu(menu));
        EXPECT_EQ(host_.folders, (std::vector<std::wstring>{L"/a", L"/b"}));
        ASSERT_EQ(menu.size(), 2u);
        EXPECT_EQ(menu[0].name, L"Art");
        ASSERT_EQ(menu[0].items.size(), 2u);
        EXPECT_EQ(menu[0].items[0].name, L"Orphan");
        EXPECT_EQ(menu[0].items[1].commandId, 25284u);  // Paint, the fourth listed
        EXPECT_EQ(menu[1].name, L"Blur");
        EXPECT_EQ(menu[1].items[0].name, L"Gauss");
        EXPECT_EQ(menu[1].items[0].commandId, 25282u);
        EXPECT_EQ(menu[1].items[1].commandId, 25281u);
        EXPECT_EQ(loader.GetFilterName(25283), L"Secret");
        EXPECT_EQ(loader.GetFilterName(25286), L"");  // no plug-in object
        g_log.clear();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"uninit", "unsimd"}));
}

TEST_F(FilterHost, TheSupportValueAndModeDecideWhetherAFilterIsEnabled)
{
    CPSPluginLoader loader(Entries(), {L"/a"});
    FilterMenu menu;
    loader.BuildFilterMenu(menu);
    const struct {
        bool modeB;
        std::int32_t support;
        bool enabled;
    } cases[] = {{false, 0, true}, {false, 1, true}, {false, 2, false}, {true, 0, true}, {true, 1, false}};
    for (const auto& c : cases) {
        host_.modeB = c.modeB;
        plugIn_.support = c.support;
        EXPECT_EQ(loader.IsFilterEnabled(25281, nullptr), c.enabled) << c.modeB << c.support;
    }
    EXPECT_FALSE(loader.IsFilterEnabled(25286, nullptr));
    EXPECT_FALSE(loader.IsFilterEnabled(99, nullptr));
}

TEST_F(FilterHost, ARunReportsToTheWindowAndEndsWithItsResult)
{
    CPSPluginLoader loader(Entries(), {L"/a"});
    FilterMenu menu;
    loader.BuildFilterMenu(menu);
    struct Case {
        std::intptr_t runValue;
        bool begins;
        std::uint16_t result;
        std::int16_t finalStatus;
    };
    const Case cases[] = {{0, true, 7, 7}, {1, true, 0xFC00, static_cast<std::int16_t>(0xFC00)},
                          {2, true, 7, 1}, {0, false, 0xF800, static_cast<std::int16_t>(0xF800)}};
    for (const Case& c : cases) {
        host_.begins = c.begins;
        std::vector<std::uint32_t> messages;
        std::int16_t finalStatus = 0;
        auto post = [&](std::uint32_t message, std::intptr_t, std::intptr_t lParam) {
            messages.push_back(message);
            if (message == CPSFilterObserver::kStarted)
                delete reinterpret_cast<PSFilterStart*>(lParam);
            if (message == CPSFilterObserver::kFinished) {
                std::unique_ptr<PSFilterResult> record(reinterpret_cast<PSFilterResult*>(lParam));
                finalStatus = record->status;
                EXPECT_EQ(record->name, L"Soft");
            }
        };
        PSFilterRunParameters parameters;
        parameters.runValue = c.runValue;
        parameters.observer = std::make_shared<CPSFilterObserver>(post, loader.GetFilterName(25281));
        std::shared_ptr<CPSFilterTask> task;
        std::future<std::uint16_t> run = loader.StartFilter(25281, parameters, task);
        ASSERT_TRUE(run.valid());
        EXPECT_NE(task, nullptr);
        EXPECT_EQ(run.get(), c.result) << c.runValue;
        EXPECT_EQ(finalStatus, c.finalStatus) << c.runValue;
        EXPECT_EQ(messages.back(), CPSFilterObserver::kFinished);
        EXPECT_EQ(messages.size(), c.begins ? 3u : 1u);
    }
}
