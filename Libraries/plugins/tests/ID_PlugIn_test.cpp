#include "plugins/host/ID_PlugIn.h"

#include "common/registry/RegistryKey.h"
#include "globalmem/GlobalMemory.h"
#include "platform/Handle.h"
#include "platform/Sync.h"
#include "plugins/quarantine/PlugInQuarantineList.h"
#include "plugins/tests/TestModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

// The host as the main program runs it: every call guarded, quiet, files
// quarantined without asking.
class DecoderModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlugInHostContext& host = HostContext();
        host.initBlock = PlugInInitBlock{};
        std::strcpy(host.initBlock.companyName, "Zvk Systems");
        std::strcpy(host.initBlock.applicationName, "Pixory Keystone");
        host.initBlock.handleExceptions = 1;
        host.initBlock.quiet = 1;
        host.silentQuarantine = true;
        PlugInQuarantineList::SettingsReader settings;
        settings.readQuarantinedFiles = [this] { return stored_; };
        settings.writeQuarantinedFiles = [this](const std::vector<std::wstring>& files) {
            stored_ = files;
            return true;
        };
        quarantine_ = std::make_unique<PlugInQuarantineList>(settings);
        host.quarantine = quarantine_.get();
    }

    void TearDown() override { HostContext().quarantine = nullptr; }

    // Opens bytes as the file `path` would be opened.
    std::int32_t Open(ID_PlugIn& module, const std::wstring& path, const char* bytes, void** handle)
    {
        IDP_OpenInfo info{};
        info.path = path.c_str();
        info.data = reinterpret_cast<const std::uint8_t*>(bytes);
        info.size = static_cast<std::uint32_t>(std::strlen(bytes));
        *handle = nullptr;
        return module.OpenImage(info, handle);
    }

    std::int32_t DecodePage(ID_PlugIn& module, void* handle, IDP_DecodedPage* page)
    {
        IDP_DecodeParams params{};
        *page = IDP_DecodedPage{};
        return module.PageDecode(handle, &params, page);
    }

    std::vector<std::wstring> stored_;
    std::unique_ptr<PlugInQuarantineList> quarantine_;
};

}  // namespace

TEST_F(DecoderModule, LoadResults)
{
    testing_support::ScopedTempDir folder;
    const std::filesystem::path notAModule = folder / "NotAModule.zpm";
    std::ofstream(notAModule) << "text";

    struct Case {
        std::wstring path;
        PlugIn::LoadResult result;
    };
    const Case cases[] = {
        {TestModulePath("TD_Good"), PlugIn::kLoaded},
        {notAModule.wstring(), PlugIn::kNotLoadable},
        {TestModulePath("TD_NoDecode"), PlugIn::kEntriesMissing},
        {TestModulePath("TD_InitFails"), PlugIn::kInitFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        ID_PlugIn module(c.path);
        EXPECT_EQ(module.Load(), c.result);
        EXPECT_EQ(module.IsLoaded(), c.result == PlugIn::kLoaded);
        EXPECT_EQ(module.Info() != nullptr, c.result == PlugIn::kLoaded);
        if (c.result != PlugIn::kLoaded) {
            // Each guarded call tries to load again and reports the module
            // as unusable.
            void* handle = nullptr;
            EXPECT_EQ(Open(module, L"/photos/a.tst", "GOOD", &handle), -14);
        }
    }
}

TEST_F(DecoderModule, AWellBehavedModuleDecodesAndItsInfoOutlivesTheModule)
{
    ID_PlugIn module(TestModulePath("TD_Good"));
    void* handle = nullptr;
    ASSERT_EQ(Open(module, L"/photos/a.tst", "GOOD", &handle), 0);  // loads on first use
    IDP_ImageInfo image{};
    EXPECT_EQ(module.GetImageInfo(handle, &image), 0);
    EXPECT_EQ(image.width, 2u);
    IDP_PageInfo page{};
    EXPECT_EQ(module.GetPageInfo(handle, 1, &page), -9);
    IDP_DecodedPage decoded{};
    ASSERT_EQ(DecodePage(module, handle, &decoded), 0);
    ASSERT_NE(decoded.packedDib, nullptr);
    GlobalFree(decoded.packedDib);
    EXPECT_EQ(module.IsAutoRotated(handle), -1);  // not exported
    std::int32_t rotation = 0;
    EXPECT_EQ(module.GetRAWRotateInfo(handle, &rotation, &rotation), -1);
    EXPECT_EQ(module.GetMetadataList(handle, 0, 0, nullptr, nullptr), -4);
    IDP_ViewRecord view{1, MakeFormatCode("TST"), nullptr, nullptr};
    EXPECT_EQ(module.CreateView(&view), -4);
    EXPECT_EQ(module.CloseImage(handle), 0);

    module.Unload();
    EXPECT_FALSE(module.IsLoaded());
    ASSERT_NE(module.Info(), nullptr);
    EXPECT_STREQ(module.Info()->displayName, "Test decoder");
    ASSERT_EQ(module.Rows().size(), 1u);
    const ID_PlugIn::FormatRow& row = *module.Rows()[0];
    EXPECT_EQ(std::string(row.row.extensions, 10), std::string("TST\0TEST\0\0", 10));
    EXPECT_STREQ(row.row.mimeType, "image/x-test");
    EXPECT_STREQ(row.row.defaultExtension, "tst");
    ASSERT_EQ(row.kinds.size(), 2u);
    EXPECT_EQ(row.kinds[1].Data1, 0x44444444u);
    EXPECT_EQ(module.Flags() & (PlugIn::kInfoValid | PlugIn::kEnabled), PlugIn::kInfoValid | PlugIn::kEnabled);
}

TEST_F(DecoderModule, APageThatDoesNotFitItsBlockIsRefused)
{
    ID_PlugIn module(TestModulePath("TD_Good"));
    void* handle = nullptr;
    ASSERT_EQ(Open(module, L"/photos/lies.tst", "LIE", &handle), 0);
    IDP_DecodedPage decoded{};
    EXPECT_EQ(DecodePage(module, handle, &decoded), PI_ERR_BAD_FORMAT);
    EXPECT_EQ(decoded.packedDib, nullptr);
    module.CloseImage(handle);
}

TEST_F(DecoderModule, AFaultWhileDecodingAFileQuarantinesTheFileAndSparesTheModule)
{
    for (const char* name : {"TD_Segv", "TD_Throw", "TD_StackOverflow"}) {
        SCOPED_TRACE(name);
        stored_.clear();
        ID_PlugIn module(TestModulePath(name));
        const std::wstring path = std::wstring(L"/photos/") + std::wstring(name, name + std::strlen(name)) + L".tst";
        void* handle = nullptr;
        ASSERT_EQ(Open(module, path, "GOOD", &handle), 0);
        IDP_DecodedPage decoded{};
        EXPECT_EQ(DecodePage(module, handle, &decoded), -14);
        EXPECT_EQ(decoded.packedDib, nullptr);
        EXPECT_EQ(stored_, std::vector<std::wstring>{path});
        EXPECT_TRUE(module.IsEnabled());
        EXPECT_TRUE(module.IsLoaded());
        EXPECT_EQ(module.CloseImage(handle), 0);

        void* again = nullptr;
        EXPECT_EQ(Open(module, path, "GOOD", &again), PI_ERR_BAD_FORMAT);
        EXPECT_EQ(again, nullptr);
        // Other files still open.
        EXPECT_EQ(Open(module, L"/photos/other.tst", "GOOD", &again), 0);
        module.CloseImage(again);
    }
}

TEST_F(DecoderModule, AFaultWithoutAFileIsForTheModulesErrorHandler)
{
    // A memory source has a name, not a path: no file to blame.
    void* handle = nullptr;
    IDP_DecodedPage decoded{};

    ID_PlugIn withoutHandler(TestModulePath("TD_Segv"));
    ASSERT_EQ(Open(withoutHandler, L"thumbnail", "GOOD", &handle), 0);
    EXPECT_EQ(DecodePage(withoutHandler, handle, &decoded), -14);
    EXPECT_TRUE(withoutHandler.IsEnabled());  // reported only
    withoutHandler.CloseImage(handle);

    ID_PlugIn disabling(TestModulePath("TD_Throw"));  // answers report + disable
    ASSERT_EQ(Open(disabling, L"thumbnail", "GOOD", &handle), 0);
    EXPECT_EQ(DecodePage(disabling, handle, &decoded), -14);
    EXPECT_FALSE(disabling.IsEnabled());
    EXPECT_FALSE(disabling.IsLoaded());
    EXPECT_EQ(disabling.CloseImage(handle), -14);
    EXPECT_TRUE(stored_.empty());
}

using DecoderModuleDeathTest = DecoderModule;

TEST_F(DecoderModuleDeathTest, WithoutHandleExceptionsAFaultingModuleEndsTheProgram)
{
    auto unguarded = [this] {
        HostContext().initBlock.handleExceptions = 0;
        ID_PlugIn module(TestModulePath("TD_Segv"));
        void* handle = nullptr;
        Open(module, L"/photos/a.tst", "GOOD", &handle);
        IDP_DecodedPage decoded{};
        DecodePage(module, handle, &decoded);
    };
    EXPECT_DEATH(unguarded(), "");
}

TEST_F(DecoderModule, TheInfoCacheGivesBackTheSameDescriptionWithoutLoading)
{
    testing_support::ScopedUserHome home;
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, L"Software\\Zvk Systems\\PlugIns\\V2\\InfoCache\\Test");
    const std::wstring path = TestModulePath("TD_Good");

    ID_PlugIn written(path);
    written.SetFileStamp(1234, 0x0102030405060708ull);
    written.SetOrderWord(7);
    ASSERT_EQ(written.Load(), PlugIn::kLoaded);
    ASSERT_TRUE(written.WriteInfoCache(key));

    ID_PlugIn read(path);
    read.SetFileStamp(1234, 0x0102030405060708ull);
    ASSERT_TRUE(read.ReadInfoCache(key));
    EXPECT_FALSE(read.IsLoaded());
    EXPECT_EQ(read.OrderWord(), 7);
    EXPECT_EQ(read.Flags(), written.Flags());
    ASSERT_NE(read.Info(), nullptr);
    EXPECT_EQ(std::memcmp(read.Info(), written.Info(), offsetof(PlugInInfo, rows)), 0);
    ASSERT_EQ(read.Rows().size(), 1u);
    const ID_PlugIn::FormatRow& a = *written.Rows()[0];
    const ID_PlugIn::FormatRow& b = *read.Rows()[0];
    EXPECT_EQ(std::memcmp(&a.row, &b.row, offsetof(IDP_FormatInfoS, extensions)), 0);
    EXPECT_EQ(a.extensions, b.extensions);
    EXPECT_EQ(a.defaultExtension, b.defaultExtension);
    EXPECT_STREQ(b.row.mimeType, "image/x-test");
    EXPECT_EQ(b.row.color, a.row.color);
    ASSERT_EQ(b.kinds.size(), 2u);
    EXPECT_TRUE(a.kinds[1] == b.kinds[1]);

    // Another file of the same path: only the order word is taken.
    ID_PlugIn changed(path);
    changed.SetFileStamp(1235, 0x0102030405060708ull);
    EXPECT_FALSE(changed.ReadInfoCache(key));
    EXPECT_EQ(changed.OrderWord(), 7);
    EXPECT_EQ(changed.Info(), nullptr);

    // A record cut short is not used at all.
    DWORD size = 0;
    std::unique_ptr<BYTE[]> data(key.ReadData(path.c_str(), &size));
    ASSERT_GT(size, 30u);
    ASSERT_EQ(key.WriteBinary(path.c_str(), data.get(), size - 30), 0);
    ID_PlugIn cut(path);
    cut.SetFileStamp(1234, 0x0102030405060708ull);
    EXPECT_FALSE(cut.ReadInfoCache(key));
    EXPECT_EQ(cut.Info(), nullptr);
}

TEST_F(DecoderModule, AModuleStaysMappedWhileAnotherThreadRunsInIt)
{
    ID_PlugIn module(TestModulePath("TD_Good"));
    HANDLE events[2] = {CreateEventW(nullptr, TRUE, FALSE, nullptr), CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    IDP_OpenInfo info{};
    const std::wstring path = L"/photos/wait.tst";
    info.path = path.c_str();
    info.data = reinterpret_cast<const std::uint8_t*>("WAIT");
    info.size = 4;
    info.userValue = events;
    void* handle = nullptr;
    ASSERT_EQ(module.OpenImage(info, &handle), 0);

    std::int32_t result = -1;
    std::thread caller([&] {
        IDP_ImageInfo image{};
        result = module.GetImageInfo(handle, &image);
    });
    ASSERT_EQ(WaitForSingleObject(events[0], 10000), WAIT_OBJECT_0);
    module.Unload();  // the caller is still inside the module
    EXPECT_FALSE(module.IsLoaded());
    EXPECT_NE(GetModuleHandleW(TestModulePath("TD_Good").c_str()), nullptr);
    SetEvent(events[1]);
    caller.join();
    EXPECT_EQ(result, 0);  // returned normally into a module still mapped
    EXPECT_EQ(GetModuleHandleW(TestModulePath("TD_Good").c_str()), nullptr);
    CloseHandle(events[0]);
    CloseHandle(events[1]);
}

TEST_F(DecoderModule, ErrorActionsReportDisableAndSaveTheStates)
{
    int prompts = 0;
    int saves = 0;
    HostContext().initBlock.quiet = 0;
    HostContext().silentQuarantine = false;
    HostContext().showCrashPrompt = [&](PlugIn&) { ++prompts; };
    HostContext().saveModuleStates = [&] { ++saves; };

    // The standard codec module is only ever reported to the debug output.
    ID_PlugIn standard(L"/program/PlugIns/IDE_ZvkStd.zpm");
    standard.ApplyErrorActions(PI_ACTION_REPORT);
    EXPECT_EQ(prompts, 0);

    ID_PlugIn module(TestModulePath("TD_Good"));
    ASSERT_EQ(module.Load(), PlugIn::kLoaded);
    module.ApplyErrorActions(PI_ACTION_REPORT | PI_ACTION_DISABLE_FOR_GOOD);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(module.IsEnabled());
    EXPECT_FALSE(module.IsLoaded());
    void* handle = nullptr;
    EXPECT_EQ(Open(module, L"/photos/a.tst", "GOOD", &handle), -14);  // never loaded again

    HostContext().showCrashPrompt = nullptr;
    HostContext().saveModuleStates = nullptr;
}
