#include "plugins/components/ComponentManager.h"
#include "plugins/tests/TestModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr GUID kFirst = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr GUID kSecond = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 9}};
constexpr GUID kUnknown = {0x99999999, 0, 0, {0}};

// The interface object of the test component.
struct TestInterface {
    int frees;
    int reports;
};

struct Consumer : IComponentConsumer {
    void SetComponent(const GUID&, IComponentInfo*) override {}
    void RemoveComponent(const GUID&) override {}
    void* GetComponentInterface(const GUID&) override { return nullptr; }
    void AddListener(const GUID&, IComponentListener*) override {}
    void RemoveListener(const GUID&, IComponentListener*) override {}
    std::int32_t NotifyListeners(const GUID&, std::int64_t) override { return 0; }
};

struct Listener : IComponentListener {
    Listener(std::vector<int>& heard, int name) : heard(heard), name(name) {}
    void OnNotify(const GUID&, std::int64_t value) override { heard.push_back(name * 100 + static_cast<int>(value)); }
    std::vector<int>& heard;
    int name;
};

class ComponentManagerTest : public ::testing::Test {
protected:
    ComponentManagerTest()
        : machine_("PIXORY_MACHINE_REGISTRY", (home_.Home() / "machine.reg").string())
    {
        fs::create_directories(folder());
    }

    fs::path folder() const { return home_.Home() / "Components"; }

    fs::path Install(const char* module, const char* name)
    {
        const fs::path target = folder() / name;
        fs::copy_file(fs::path(TestModulePath(module)), target, fs::copy_options::overwrite_existing);
        return target;
    }

    testing_support::ScopedUserHome home_;
    testing_support::ScopedEnv machine_;
};

}  // namespace

TEST_F(ComponentManagerTest, ALibraryIsAskedOnceAndThenKnownFromTheCacheUntilItChanges)
{
    const fs::path library = Install("TC_Component", "a_component.so");
    {
        CComponentManager manager(folder());
        manager.ScanComponentFolder();
        ASSERT_EQ(manager.Components().GetCount(), 1);
        EXPECT_TRUE(manager.Components().GetAt(0)->IsLoaded());  // nothing cached yet
        EXPECT_EQ(manager.FindComponent(kFirst), manager.Components().GetAt(0));
        EXPECT_EQ(manager.FindComponent(kSecond), manager.Components().GetAt(0));
        EXPECT_EQ(manager.FindComponent(kUnknown), nullptr);
    }
    {
        CComponentManager manager(folder());
        manager.ScanComponentFolder();
        EXPECT_FALSE(manager.Components().GetAt(0)->IsLoaded());
        EXPECT_EQ(manager.FindComponent(kSecond), manager.Components().GetAt(0));
    }
    fs::last_write_time(library, fs::last_write_time(library) + std::chrono::seconds(5));
    CComponentManager manager(folder());
    manager.ScanComponentFolder();
    EXPECT_TRUE(manager.Components().GetAt(0)->IsLoaded());  // the stale value was not believed
    EXPECT_EQ(manager.FindComponent(kFirst), manager.Components().GetAt(0));
}

TEST_F(ComponentManagerTest, AConsumerReachesTheComponentThatAnswersForIt)
{
    Install("TC_Component", "a_component.so");
    CComponentManager manager(folder());
    manager.ScanComponentFolder();
    IComponentInfo* component = manager.FindComponent(kFirst);
    ASSERT_NE(component, nullptr);

    Consumer consumer;
    Consumer stranger;
    manager.RegisterConsumer(&consumer);
    EXPECT_EQ(manager.GetInterface(&consumer, kFirst), nullptr);  // the directory is not consulted
    manager.SetComponent(&consumer, kFirst, component);
    manager.SetComponent(&stranger, kFirst, component);
    auto* iface = static_cast<TestInterface*>(manager.GetInterface(&consumer, kFirst));
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(manager.GetInterface(&consumer, kSecond), nullptr);
    EXPECT_EQ(manager.GetInterface(&stranger, kFirst), nullptr);
    EXPECT_EQ(manager.GetInterfaceByAlias(&consumer, kFirst), nullptr);  // no aliases exist

    component->FreeInterface(iface);
    EXPECT_EQ(iface->frees, 1);
    manager.RemoveComponent(&consumer, kFirst);
    EXPECT_EQ(manager.GetInterface(&consumer, kFirst), nullptr);
    manager.UnregisterConsumer(&consumer);
}

TEST_F(ComponentManagerTest, ListenersHearNewestFirstAndLeaveFromAnyPlace)
{
    CComponentManager manager(folder());
    Consumer consumer;
    manager.RegisterConsumer(&consumer);
    std::vector<int> heard;
    Listener first(heard, 1), second(heard, 2), third(heard, 3);
    for (Listener* listener : {&first, &second, &third})
        manager.AddListener(&consumer, kFolderChangedEvent, listener);
    manager.AddListener(&consumer, kFirst, &first);

    EXPECT_EQ(manager.NotifyListeners(&consumer, kFolderChangedEvent, 7), 0);
    EXPECT_EQ(heard, (std::vector<int>{307, 207, 107}));

    heard.clear();
    manager.RemoveListener(&consumer, kFolderChangedEvent, &second);
    manager.RemoveListener(&consumer, kFolderChangedEvent, &third);
    manager.NotifyListeners(&consumer, kFolderChangedEvent, 1);
    manager.NotifyListenersByAlias(&consumer, kFolderChangedEvent, 2);
    EXPECT_EQ(heard, (std::vector<int>{101}));

    manager.UnregisterConsumer(&consumer);
    heard.clear();
    manager.NotifyListeners(&consumer, kFirst, 1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ComponentManagerTest, BrokenOrForeignLibrariesOfferNothing)
{
    Install("TC_Broken", "b_broken.so");
    std::ofstream(folder() / "c_text.so") << "not a library";
    std::ofstream(folder() / "d_other.txt") << "ignored";
    CComponentManager manager(folder());
    manager.ScanComponentFolder();
    ASSERT_EQ(manager.Components().GetCount(), 2);
    EXPECT_EQ(manager.FindComponent(kFirst), nullptr);
    // A throwing entry answers null instead of ending the program.
    EXPECT_EQ(manager.Components().GetAt(0)->QueryInterface(kFirst), nullptr);
    EXPECT_EQ(manager.Components().GetAt(1)->QueryInterface(kFirst), nullptr);

    CComponentManager missing(home_.Home() / "NoSuchFolder");
    missing.ScanComponentFolder();
    EXPECT_EQ(missing.Components().GetCount(), 0);
    EXPECT_EQ(missing.GetDataManager(), nullptr);  // no host adapter yet
    EXPECT_EQ(missing.CreateImage(L"/tmp/x.jpg"), nullptr);
}

TEST_F(ComponentManagerTest, ALaterLibraryTakesASharedIdentifierOver)
{
    Install("TC_Component", "a_first.so");
    Install("TC_Component", "b_second.so");
    CComponentManager manager(folder());
    manager.ScanComponentFolder();
    ASSERT_EQ(manager.Components().GetCount(), 2);
    EXPECT_EQ(manager.FindComponent(kFirst), manager.Components().GetAt(1));
    manager.FreeComponents();
    EXPECT_EQ(manager.Components().GetCount(), 0);
    EXPECT_EQ(manager.FindComponent(kFirst), nullptr) << "no look-up answers a freed library";
}
