#include "plugins/host/ID_PlugIn.h"

#include "globalmem/GlobalMemory.h"
#include "plugins/quarantine/PlugInQuarantineList.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

std::wstring ModulePath(const char* name)
{
    const std::string path = std::string(PIXORY_PLUGIN_DIR) + "/" + name + ".zpm";
    return std::wstring(path.begin(), path.end());
}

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
        {ModulePath("TD_Good"), PlugIn::kLoaded},
        {notAModule.wstring(), PlugIn::kNotLoadable},
        {ModulePath("TD_NoDecode"), PlugIn::kEntriesMissing},
        {ModulePath("TD_InitFails"), PlugIn::kInitFailed},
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
    ID_PlugIn module(ModulePath("TD_Good"));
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
    ID_PlugIn module(ModulePath("TD_Good"));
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
        ID_PlugIn module(ModulePath(name));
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

    ID_PlugIn withoutHandler(ModulePath("TD_Segv"));
    ASSERT_EQ(Open(withoutHandler, L"thumbnail", "GOOD", &handle), 0);
    EXPECT_EQ(DecodePage(withoutHandler, handle, &decoded), -14);
    EXPECT_TRUE(withoutHandler.IsEnabled());  // reported only
    withoutHandler.CloseImage(handle);

    ID_PlugIn disabling(ModulePath("TD_Throw"));  // answers report + disable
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
        ID_PlugIn module(ModulePath("TD_Segv"));
        void* handle = nullptr;
        Open(module, L"/photos/a.tst", "GOOD", &handle);
        IDP_DecodedPage decoded{};
        DecodePage(module, handle, &decoded);
    };
    EXPECT_DEATH(unguarded(), "");
}
