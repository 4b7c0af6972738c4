#include "plugins/manager/PlugInManager.h"

#include "common/text/ResourceStrings.h"
#include "plugins/tests/TestModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace {

// Texts of the resource module: "text <id>", and 6766 "All images".
int FakeStrings(HINSTANCE, UINT id, wchar_t* buffer, int chars)
{
    const std::wstring text = id == 6766 ? L"All images" : L"text " + std::to_wstring(id);
    std::swprintf(buffer, chars, L"%ls", text.c_str());
    return static_cast<int>(text.size());
}

// A literal with the zeros inside it.
template <std::size_t N>
std::wstring Chars(const wchar_t (&text)[N])
{
    return std::wstring(text, N - 1);
}

fs::path BuiltModule(const char* name)
{
    return fs::path(TestModulePath(name));
}

// A program's plug-in folder with copies of the test modules under the
// names given, and a user home of its own for the registry.
class PlugInManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetResourceStringLoader(&FakeStrings);
        HostContext().quarantine = nullptr;
        HostContext().silentQuarantine = false;
        fs::create_directory(Folder());
    }
    void TearDown() override { SetResourceStringLoader(nullptr); }

    fs::path Folder() const { return temp_.Path() / "PlugIns"; }
    void Install(const char* built, const std::string& as, const fs::path& folder = {})
    {
        fs::copy_file(BuiltModule(built), (folder.empty() ? Folder() : folder) / as);
    }

    // A start of the program: Init, then a scan; counts the loading window
    // shown for each module loaded to be registered.
    std::unique_ptr<PlugInManager> Start(std::int32_t mask = kFamilyAll, int* loads = nullptr, int* added = nullptr)
    {
        auto manager = std::make_unique<PlugInManager>(Folder().wstring());
        PlugInHostInfo info;
        info.companyName = L"Zvk Systems";
        info.applicationName = L"Pixory Keystone";
        manager->Init(info);
        manager->SetLoadProgressHooks([loads](const PlugIn&) {
            if (loads)
                ++*loads;
        }, nullptr);
        const int count = manager->Scan(mask);
        if (added)
            *added = count;
        return manager;
    }

    testing_support::ScopedUserHome home_;
    testing_support::ScopedTempDir temp_;
};

}  // namespace

TEST_F(PlugInManagerTest, ReadsItsSwitchesAndTheConfiguredFolder)
{
    {
        CRegistryKey key;
        key.Open(HKEY_CURRENT_USER, kPlugInSettingsKey);
        key.WriteDword(L"HandleExceptions", 0);  // 4 bytes: not read
        key.WriteString(L"PIFolderV2", L"/opt/more plug-ins");
    }
    auto manager = Start();
    EXPECT_EQ(HostContext().initBlock.handleExceptions, 1);
    EXPECT_FALSE(manager->IsIgnoreFileExtension());
    EXPECT_EQ(manager->ConfiguredFolder(), L"/opt/more plug-ins/");
    // Only the program's own folder is searched.
    EXPECT_EQ(manager->Folders(), std::vector<std::wstring>{Folder().wstring()});

    manager->SetIgnoreFileExtension(true);
    manager->WriteIgnoreFileExtension();
    manager->Shutdown();
    manager->Shutdown();  // a second run finds nothing left
    EXPECT_TRUE(Start()->IsIgnoreFileExtension());
}

TEST_F(PlugInManagerTest, ScanRegistersEachFamilyAndLaterStartsComeFromTheCache)
{
    Install("TD_Good", "TD_Good.ZPM");           // a decoder, upper-case suffix
    Install("TX_Extensions", "TX_Extensions.zpm");  // an encoder and a command module
    Install("TD_InitFails", "TD_InitFails.zpm");    // a member of no family
    fs::copy_file(BuiltModule("TD_Good"), Folder() / "NotAModule.so");

    int loads = 0;
    int added = 0;
    auto first = Start(kFamilyAll, &loads, &added);
    EXPECT_EQ(added, 3);
    EXPECT_GT(loads, 0);
    Table<ID_PlugIn> decoders;
    first->CopyDecoderModules(decoders);
    ASSERT_EQ(decoders.GetCount(), 1);
    EXPECT_EQ(decoders.GetAt(0)->Path(), (Folder() / "TD_Good.ZPM").wstring());  // real case kept
    EXPECT_FALSE(decoders.GetAt(0)->IsLoaded());
    EXPECT_EQ(decoders.GetAt(0)->Publisher(), "Zvk Systems");
    EXPECT_NE(first->FindCommandPlugIn(L"tx_extensions.ZPM"), nullptr);
    EXPECT_EQ(first->RegisterFile(kFamilyAll, L"TD_Good.zpm"), 0);  // already registered
    // Code outside the plug-in folders is never registered.
    fs::copy_file(BuiltModule("TD_Raw"), temp_.Path() / "TD_Raw.zpm");
    EXPECT_EQ(first->RegisterFile(kFamilyAll, (temp_.Path() / "TD_Raw.zpm").wstring()), 0);
    fs::copy_file(BuiltModule("TD_Raw"), Folder() / "TD_Raw.zpm");
    EXPECT_EQ(first->RegisterFile(kFamilyAll, (Folder() / "TD_Raw.zpm").wstring()), 1);
    first->Shutdown();

    // The module that failed its initialisation is tried again; the others
    // come from their records.
    loads = 0;
    auto second = Start(kFamilyAll, &loads, &added);
    EXPECT_EQ(added, 4);
    EXPECT_EQ(loads, 1);  // TD_InitFails as a decoder; its other families are cached as not members
    Table<PlugIn> all;
    second->CopyAllModules(all);
    for (int i = 0; i < all.GetCount(); ++i)
        EXPECT_FALSE(all.GetAt(i)->IsLoaded()) << all.GetAt(i)->FileName().c_str();
    int row = -1;
    ID_PlugIn* decoder = second->FindDecoderByFormatCode(MakeFormatCode("TST"), &row);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(decoder->Publisher(), "Zvk Systems");
}

TEST_F(PlugInManagerTest, ModuleStatesAndOrderSurviveARestart)
{
    Install("TD_Good", "TD_Good.zpm");
    Install("TD_Raw", "TD_Raw.zpm");
    auto manager = Start();
    Table<ID_PlugIn> decoders;
    manager->CopyDecoderModules(decoders);
    ASSERT_EQ(decoders.GetCount(), 2);
    EXPECT_EQ(decoders.GetAt(0)->FileName(), L"TD_Good.zpm");
    decoders.GetAt(0)->SetEnabled(false);
    decoders.GetAt(0)->SetOrderWord(1);
    decoders.GetAt(1)->SetOrderWord(0);
    manager->SaveModuleStates(kFamilyDecoder);
    manager->Shutdown();

    int loads = 0;
    auto next = Start(kFamilyAll, &loads);
    EXPECT_EQ(loads, 0);
    next->CopyDecoderModules(decoders);
    ASSERT_EQ(decoders.GetCount(), 2);
    EXPECT_EQ(decoders.GetAt(0)->FileName(), L"TD_Raw.zpm");
    EXPECT_FALSE(decoders.GetAt(1)->IsEnabled());
    EXPECT_EQ(next->FindDecoderByExtension(L"tst"), nullptr);  // disabled

    const std::pair<const wchar_t*, const wchar_t*> pairs[] = {{L"td_raw.zpm", L"TD_Good.zpm"}, {L"", nullptr}};
    next->DisableSupersededModules(pairs);
    EXPECT_FALSE(decoders.GetAt(0)->IsEnabled());
}

TEST_F(PlugInManagerTest, TheNewerOfTwoModulesOfOneNameIsRegistered)
{
    const fs::path second = temp_.Path() / "second";
    fs::create_directory(second);
    Install("TD_Segv", "TD_Good.zpm");          // version 1.2.3.4, found first
    Install("TD_Good", "td_good.zpm", second);  // version 10.0.1.2
    auto manager = std::make_unique<PlugInManager>(Folder().wstring());
    manager->Init(PlugInHostInfo{});
    manager->AddFolder(second.wstring());
    EXPECT_EQ(manager->Scan(kFamilyDecoder), 1);
    Table<ID_PlugIn> decoders;
    manager->CopyDecoderModules(decoders);
    ASSERT_EQ(decoders.GetCount(), 1);
    EXPECT_EQ(decoders.GetAt(0)->Path(), (second / "td_good.zpm").wstring());
    EXPECT_GT(CompareModuleVersions(TestModulePath("TD_Good"), TestModulePath("TD_Segv")), 0);
    EXPECT_LT(CompareModuleVersions(TestModulePath("TD_Raw"), TestModulePath("TD_Segv")), 0);
}

TEST_F(PlugInManagerTest, RenumberingFollowsModuleOrder)
{
    PlugInManager manager(Folder().wstring());
    const std::pair<const wchar_t*, std::uint16_t> modules[] = {{L"/p/b.zpm", 5}, {L"/p/a.zpm", 7}, {L"/p/c.zpm", 7}};
    for (const auto& [path, order] : modules) {
        auto* decoder = new ID_PlugIn(path);
        decoder->SetOrderWord(order);
        manager.AddDecoderModule(decoder);
        auto* command = new CX_PlugIn(path);
        command->SetOrderWord(order);
        manager.AddCommandModule(command);
    }
    manager.RenumberModuleOrder();
    Table<ID_PlugIn> decoders;
    manager.CopyDecoderModules(decoders);
    EXPECT_EQ(decoders.GetAt(0)->FileName(), L"b.zpm");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(decoders.GetAt(i)->OrderWord(), i);
    Table<CX_PlugIn> commands;
    manager.CopyCommandModules(commands);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(commands.GetAt(i)->OrderWord(), 0x8000);
}

TEST_F(PlugInManagerTest, DecoderChoiceRules)
{
    Install("TD_Good", "TD_Good.zpm");        // "tst", opens anything
    Install("TD_Raw", "TD_Raw.zpm");          // "cr2", code CR2, opens "RAW..."
    Install("TD_Good", "IDE_ZvkStd.zpm");     // the standard codec
    const fs::path noExtension = temp_.Path() / "picture";
    std::ofstream(noExtension) << "x";
    auto manager = Start();
    ASSERT_EQ(manager->LoadModulesByName(L"ide_zvkstd.ZPM"), 0);
    EXPECT_EQ(manager->LoadModulesByName(L"TD_Missing.zpm"), -1);
    ID_PlugIn* raw = manager->FindDecoderByExtension(L"cr2");
    ID_PlugIn* standard = manager->FindDecoderByExtension(L"TST");  // first in module order
    ID_PlugIn* good = nullptr;
    Table<ID_PlugIn> decoders;
    manager->CopyDecoderModules(decoders);
    for (int i = 0; i < decoders.GetCount(); ++i)
        if (decoders.GetAt(i)->FileName() == L"TD_Good.zpm")
            good = decoders.GetAt(i);
    ASSERT_TRUE(good && raw && standard);
    ASSERT_EQ(standard->FileName(), L"IDE_ZvkStd.zpm");

    struct Case {
        const char* what;
        std::wstring path;  // empty: an image in memory
        const char* data;
        ID_PlugIn* preferred;
        bool ignoreExtension;
        ID_PlugIn* expected;
    };
    const Case cases[] = {
        {"extension match in module order", L"/photos/a.tst", "x", nullptr, false, standard},
        {"the preferred decoder before the extension match", L"/photos/a.tst", "x", good, false, good},
        {"a RAW decoder takes TIFF-like files first", L"/photos/a.TIFF", "RAW", good, false, raw},
        {"the preferred decoder is replaced for TIFF-like files", L"/photos/a.tif", "x", good, false, nullptr},
        {"the preferred decoder is tried first", L"/photos/a.cr2", "x", good, false, good},
        {"nobody opens it", L"/photos/a.cr2", "x", nullptr, false, nullptr},
        {"unknown extension on disk", noExtension.wstring(), "x", nullptr, false, nullptr},
        {"standard codec's second chance", noExtension.wstring(), "x", nullptr, true, standard},
        {"second chance only for files on disk", L"/photos/missing", "x", nullptr, true, nullptr},
        {"in memory: loaded decoders are probed", L"", "x", nullptr, false, standard},
        {"in memory: after the preferred", L"", "RAW", raw, false, raw},
    };
    for (const Case& c : cases) {
        manager->SetIgnoreFileExtension(c.ignoreExtension);
        IDP_OpenInfo request{};
        request.path = c.path.empty() ? nullptr : c.path.c_str();
        request.data = reinterpret_cast<const std::uint8_t*>(c.data);
        request.size = static_cast<std::uint32_t>(std::strlen(c.data));
        void* handle = reinterpret_cast<void*>(1);
        ID_PlugIn* found = manager->FindDecoder(request, c.preferred, &handle, !c.path.empty());
        EXPECT_EQ(found, c.expected) << c.what;
        EXPECT_EQ(handle != nullptr, found != nullptr) << c.what;
        if (found)
            found->CloseImage(handle);
    }

    // Views: a module whose rows offer none answers -14 without being asked.
    ID_PlugIn noRows(L"/nowhere/ID_None.zpm");
    EXPECT_EQ(manager->CreateView(&noRows, nullptr), -14);
    EXPECT_EQ(manager->PreTranslateMessage(&noRows, nullptr, nullptr), -14);
    EXPECT_EQ(manager->CreateView(standard, nullptr), -4);  // offers views, lacks the entry
    // The handle other code looks its own entries up in, while loaded.
    EXPECT_NE(standard->ModuleHandle(), nullptr);
    EXPECT_EQ(noRows.ModuleHandle(), nullptr);
    void* opened = nullptr;
    ASSERT_EQ(standard->OpenImageFromMemory(reinterpret_cast<const std::uint8_t*>("x"), 1, nullptr, nullptr, &opened), 0);
    standard->CloseImage(opened);

    EXPECT_EQ(manager->GetFormatCodeForPath(L"/photos/a.Tst"), MakeFormatCode("TST"));
    EXPECT_EQ(manager->GetFormatCodeForPath(L"/photos/no extension"), kUnknownFormatCode);
    EXPECT_TRUE(manager->IsDecodableFile(L"/x/y.CR2"));
    EXPECT_EQ(manager->GetDecoderFormatColor(MakeFormatCode("CR2")), 0x00445566);
    std::wstring name;
    EXPECT_TRUE(manager->GetDecoderFormatName(name, MakeFormatCode("CR2"), true));
    EXPECT_EQ(name, L"Camera RAW images");
}

TEST_F(PlugInManagerTest, EncoderChoiceAndTheLayeredFormat)
{
    Install("TX_Extensions", "TX_Extensions.zpm");
    auto manager = Start();
    int row = -1;
    IE_PlugIn* encoder = manager->FindEncoder(L"JPG", &row);
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(row, 0);
    EXPECT_TRUE(encoder->IsLoaded());
    EXPECT_EQ(manager->FindEncoder(L"zvkc"), nullptr);
    EXPECT_EQ(manager->FindEncoderByFormatCode(MakeFormatCode("ZVKC")), nullptr);
    EXPECT_EQ(manager->FindEncoder(L"tiff"), nullptr);
    std::wstring extension;
    EXPECT_TRUE(manager->FindEncoderExtension(MakeFormatCode("JPG"), extension));
    EXPECT_EQ(extension, L"jpg");
    manager->Shutdown();

    auto allowing = std::make_unique<PlugInManager>(Folder().wstring());
    allowing->Init(PlugInHostInfo{});
    allowing->SetLayeredFormatAllowed(true);
    allowing->Scan(kFamilyEncoder);
    EXPECT_NE(allowing->FindEncoderByFormatCode(MakeFormatCode("ZVKC"), &row), nullptr);
    EXPECT_EQ(row, 1);
}

TEST_F(PlugInManagerTest, FileDialogFilters)
{
    Install("TD_Good", "TD_Good.zpm");
    Install("TD_Raw", "TD_Raw.zpm");
    Install("TX_Extensions", "TX_Extensions.zpm");
    auto manager = Start();
    wchar_t buffer[256];

    int written = manager->BuildOpenFilter(nullptr, buffer, 256, false);
    const std::wstring all = Chars(L"All images\0*.cr2;*.TST;*.TEST\0");
    EXPECT_EQ(std::wstring(buffer, written + 1), all + L'\0');

    written = manager->BuildOpenFilter(nullptr, buffer, 256, true);
    const std::wstring perFormat =
        Chars(L"CR2 Camera RAW images (*.cr2)\0*.cr2\0TST Test images (*.TST;*.TEST)\0*.TST;*.TEST\0");
    EXPECT_EQ(std::wstring(buffer, written + 1), perFormat + L'\0');
    // An entry that does not fit is left out with all after it.
    written = manager->BuildOpenFilter(nullptr, buffer, 40, true);
    EXPECT_EQ(std::wstring(buffer, written + 1), perFormat.substr(0, 36) + L'\0');

    EXPECT_EQ(manager->BuildSaveFilter(buffer, 256, MakeFormatCode("JPG"), 0), 0);
    EXPECT_EQ(std::wstring(buffer, 25), Chars(L"jpg - JPEG images\0*.jpg\0\0"));
    EXPECT_EQ(manager->BuildSaveFilter(buffer, 256, MakeFormatCode("ZVKC"), kSaveFilterLayered), 1);
    EXPECT_EQ(std::wstring(buffer, 54), Chars(L"jpg - JPEG images\0*.jpg\0zvkc - Layered images\0*.zvkc\0\0"));
}

TEST_F(PlugInManagerTest, ErrorTexts)
{
    Install("TD_Good", "TD_Good.zpm");
    auto manager = Start();
    ID_PlugIn* decoder = manager->FindDecoderByExtension(L"tst");
    wchar_t text[64];
    struct Case {
        int family;  // 0 decoder, 1 encoder, 2 archive, 3 command
        std::int32_t code;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {0, 0, L"text 6742"},   {0, -1, L"text 6743"},  {2, -1, L"text 6748"},  {1, -5, L"text 6761"},
        {3, -5, L"text 6759"},  {0, -11, L"text 6757"}, {1, -13, L"text 6765"}, {2, -99, L"text 6743"},
        {0, -1000, L"text 6743"},  // the module has no text of its own
    };
    for (const Case& c : cases) {
        int result = -1;
        switch (c.family) {
        case 0: result = manager->GetDecoderErrorText(nullptr, decoder, c.code, text, 64); break;
        case 1: result = manager->GetEncoderErrorText(nullptr, nullptr, c.code, text, 64); break;
        case 2: result = manager->GetArchiveErrorText(nullptr, nullptr, c.code, text, 64); break;
        default: result = manager->GetCommandModuleErrorText(nullptr, c.code, text, 64); break;
        }
        EXPECT_EQ(result, 0);
        EXPECT_STREQ(text, c.expected) << c.family << " " << c.code;
    }
    SetResourceStringLoader(nullptr);
    EXPECT_EQ(manager->GetArchiveErrorText(nullptr, nullptr, -1, text, 64), -10);
    EXPECT_EQ(manager->GetCommandModuleErrorText(nullptr, -1, text, 64), -3);
}

TEST_F(PlugInManagerTest, AQuietHostShowsNoLoadingWindow)
{
    Install("TD_Good", "TD_Good.zpm");
    PlugInManager manager(Folder().wstring());
    PlugInHostInfo info;
    info.quiet = 1;
    manager.Init(info);
    int shown = 0;
    manager.SetLoadProgressHooks([&shown](const PlugIn&) { ++shown; }, nullptr);
    EXPECT_EQ(manager.Scan(kFamilyAll), 1);  // loaded to be registered
    EXPECT_EQ(shown, 0);
}
