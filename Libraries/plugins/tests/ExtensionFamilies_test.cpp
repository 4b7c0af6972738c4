#include "common/registry/RegistryKey.h"
#include "platform/CodePages.h"
#include "plugins/host/AM_PlugIn.h"
#include "plugins/host/CX_PlugIn.h"
#include "plugins/host/DC_PlugIn.h"
#include "plugins/host/IE_PlugIn.h"
#include "plugins/host/PX_PlugIn.h"
#include "plugins/tests/TestModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class ExtensionFamilies : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostContext().initBlock = PlugInInitBlock{};
        HostContext().initBlock.handleExceptions = 1;
        HostContext().initBlock.quiet = 1;
    }
};

}  // namespace

TEST_F(ExtensionFamilies, AModuleBelongsToEveryFamilyWhoseRequiredEntriesItExports)
{
    const std::wstring path = TestModulePath("TX_Extensions");
    std::unique_ptr<PlugIn> families[] = {
        std::make_unique<IE_PlugIn>(path, false), std::make_unique<CX_PlugIn>(path),
        std::make_unique<AM_PlugIn>(path),  // only the wide archive entries
        std::make_unique<DC_PlugIn>(path), std::make_unique<PX_PlugIn>(path)};
    const PlugIn::LoadResult expected[] = {PlugIn::kLoaded, PlugIn::kLoaded, PlugIn::kEntriesMissing,
                                           PlugIn::kEntriesMissing, PlugIn::kEntriesMissing};
    for (std::size_t i = 0; i < std::size(families); ++i)
        EXPECT_EQ(families[i]->Load(), expected[i]) << i;

    // The family's own code for a module it cannot use.
    auto& archive = static_cast<AM_PlugIn&>(*families[2]);
    EXPECT_EQ(archive.CallEntry(AM_PlugIn::kOpenArchive, static_cast<void*>(nullptr), static_cast<void*>(nullptr)),
              -12);
    auto& pane = static_cast<PX_PlugIn&>(*families[4]);
    EXPECT_EQ(pane.StartPane(nullptr), -6);
    auto& device = static_cast<DC_PlugIn&>(*families[3]);
    EXPECT_EQ(device.ShowPlugInDialog(nullptr), -7);
}

TEST_F(ExtensionFamilies, EncoderOptionsPixelFormatsAndAnsiPaths)
{
    IE_PlugIn encoder(TestModulePath("TX_Extensions"), false);
    const std::uint32_t jpeg = MakeFormatCode("JPG");

    std::uint32_t size = 0;
    EXPECT_EQ(encoder.GetDefaultEncodeParams(jpeg, &size, nullptr), -11);
    EXPECT_EQ(size, 36u);
    EXPECT_EQ(encoder.GetDefaultEncodeParams(jpeg, &size, nullptr), -3);
    IEP_JpegOptionBlock block{};
    ASSERT_EQ(encoder.GetDefaultEncodeParams(jpeg, &size, &block), 0);
    EXPECT_EQ(block.size, 36u);
    EXPECT_EQ(block.flags, 0u);
    EXPECT_EQ(block.quality, 90u);

    std::uint32_t codes[30] = {};
    std::int32_t count = 1;
    ASSERT_EQ(encoder.GetValidPixelFormats(jpeg, &block, &count, codes), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(codes[0], 0x28u);

    // Only the ANSI entry: the path and the text arrive converted, with
    // characters outside the code page replaced.
    const std::wstring path = L"/photos/caf\u00e9 \u03a9.jpg";
    const std::wstring text = L"r\u00e9sum\u00e9";
    IEP_TargetInfoW target{0, jpeg, path.c_str(), nullptr, nullptr};
    IEP_PageInfoW page{};
    page.indexValue = -1;
    page.text1 = text.c_str();
    ASSERT_EQ(encoder.ImageEncode(target, &block, page, nullptr), 0);
    HMODULE module = LoadLibraryW(TestModulePath("TX_Extensions").c_str());
    using TextFn = const char* (*)();
    EXPECT_EQ(reinterpret_cast<TextFn>(GetProcAddress(module, "TEST_LastPath"))(), WideToAnsi(path));
    EXPECT_EQ(reinterpret_cast<TextFn>(GetProcAddress(module, "TEST_LastText1"))(), WideToAnsi(text));
    FreeLibrary(module);

    void* handle = nullptr;
    EXPECT_EQ(encoder.ImageEncodeStart(1, target, &block, &handle), -4);
    EXPECT_EQ(encoder.FormatListText(), "JPG");
    EXPECT_EQ(IE_PlugIn(TestModulePath("TX_Extensions"), true).FormatListText(), "");  // not loaded: no rows
    IE_PlugIn layered(TestModulePath("TX_Extensions"), true);
    ASSERT_EQ(layered.Load(), PlugIn::kLoaded);
    EXPECT_EQ(layered.FormatListText(), "JPG ZVKC");

    encoder.SetEnabled(false);
    EXPECT_EQ(encoder.GetDefaultEncodeParams(jpeg, &size, &block), -12);
}

TEST_F(ExtensionFamilies, ShortCommandRowsLoseTheirExtensionAlsoThroughTheCache)
{
    testing_support::ScopedUserHome home;
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, L"Software\\Zvk Systems\\PlugIns\\V2\\InfoCache\\16");

    CX_PlugIn commands(TestModulePath("TX_Extensions"));
    CXP_CommandContext context{};
    context.magic = 0x1FFF;
    std::int32_t changed = 0;
    ASSERT_EQ(commands.InvokeCommand(&context, &changed), 0);  // loads first
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(commands.UseCount(), 0);
    ASSERT_TRUE(commands.WriteInfoCache(key));

    CX_PlugIn cached(TestModulePath("TX_Extensions"));
    ASSERT_TRUE(cached.ReadInfoCache(key));
    for (const CX_PlugIn* module : {&commands, &cached}) {
        ASSERT_EQ(module->RowBytes().size(), 2u);
        EXPECT_STREQ(module->Row(0)->shortLabel, "Twins");
        EXPECT_EQ(module->Row(0)->placementFlags, 2u);
        EXPECT_STREQ(module->Row(1)->name, "Short");
        EXPECT_STREQ(module->Row(1)->shortLabel, "");
        EXPECT_EQ(module->Row(1)->placementFlags, 0u);
    }
    EXPECT_FALSE(cached.IsLoaded());
}

TEST_F(ExtensionFamilies, CommonEntriesAndAFreshDescription)
{
    CX_PlugIn commands(TestModulePath("TX_Extensions"));
    // Neither a dialog nor help is exported: the family's missing code.
    EXPECT_EQ(commands.ShowPlugInDialog(nullptr), -4);
    EXPECT_EQ(commands.ShowHelp(nullptr, 1, 0), -4);
    EXPECT_EQ(commands.Flags() & (PlugIn::kHasDialog | PlugIn::kHasHelp), 0);
    ASSERT_TRUE(commands.ReloadInfo());
    EXPECT_TRUE(commands.IsLoaded());
    EXPECT_EQ(commands.RowBytes().size(), 2u);
}

TEST_F(ExtensionFamilies, ListTextsOfAModule)
{
    IE_PlugIn encoder(TestModulePath("TX_Extensions"), true);
    ASSERT_EQ(encoder.Load(), PlugIn::kLoaded);
    const std::wstring folder = testing_support::BuiltModulePath("TX_Extensions").parent_path().wstring();
    struct Case {
        int column;
        int length;
        std::wstring text;
    };
    const Case cases[] = {
        {0, 64, L"TX_Extensions.zpm"},
        {2, 64, L"Test encoder"},
        {3, 64, L"JPG ZVKC"},
        {3, 9, L"JPG ZVKC"},
        {3, 8, L"JPG"},  // a name is added only while it fits
        {3, 3, L""},
        {4, 512, folder},
        {1, 64, L""},
        {2, 5, L"Test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column * 1000 + c.length);
        std::vector<wchar_t> buffer(c.length, L'x');
        encoder.GetText(c.column, buffer.data(), c.length);
        EXPECT_EQ(std::wstring(buffer.data()), c.text);
    }
    CX_PlugIn commands(TestModulePath("TX_Extensions"));
    ASSERT_EQ(commands.Load(), PlugIn::kLoaded);
    wchar_t text[16] = L"x";
    commands.GetText(3, text, 16);
    EXPECT_STREQ(text, L"");  // command modules have no format names
}
