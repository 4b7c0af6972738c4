#include "plugins/commands/CmdExtTable.h"
#include "plugins/commands/CommandHostServices.h"
#include "plugins/commands/CommandInvocation.h"
#include "plugins/commands/CommandNameCheck.h"
#include "plugins/commands/KnownCommandModules.h"
#include "plugins/host/PlugInHostContext.h"
#include "plugins/manager/PlugInManager.h"
#include "plugins/tests/TestModules.h"
#include "plugins/tests/modules/TestCommandRecord.h"
#include "testing/ScopedTempDir.h"

#include "platform/CodePages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct FakeSeam : CommandInvocationSeam {
    bool Progress(const std::wstring& message, int done, int total) override
    {
        progress.push_back(message + L" " + std::to_wstring(done) + L"/" + std::to_wstring(total));
        return !cancelAt || progress.size() < cancelAt;
    }
    bool KeepResponsive() override { return true; }
    void HideProgress() override { ++hides; }
    std::optional<std::wstring> LocalPath(const CommandItem& item, bool resolve) override
    {
        resolveLinks = resolve;
        if (item.name == L"unreachable")
            return std::nullopt;
        return L"/photos/" + item.name;
    }
    void ShowNameWarning(const std::wstring& name) override { warnings.push_back(name); }
    void ShowCommandError(std::int32_t code) override { errors.push_back(code); }

    std::vector<std::wstring> progress;
    std::size_t cancelAt = 0;
    int hides = 0;
    bool resolveLinks = false;
    std::vector<std::wstring> warnings;
    std::vector<std::int32_t> errors;
};

CommandItem File(const wchar_t* name)
{
    CommandItem item;
    item.name = name;
    item.isFile = true;
    item.hasImageType = true;
    item.pathValid = true;
    item.imageType = 7;
    return item;
}

CommandItem Folder(const fs::path& path)
{
    CommandItem item;
    item.name = Utf8ToWide(path.filename().string());
    item.folderPath = path;
    item.isFolder = true;
    item.pathValid = true;
    item.readOnly = true;
    return item;
}

class CommandExtensions : public ::testing::Test {
protected:
    CommandExtensions() : manager_(home_.Home().wstring())
    {
        HostContext().initBlock = PlugInInitBlock{};
        HostContext().initBlock.handleExceptions = 1;
        HostContext().initBlock.quiet = 1;
        command_ = AddModule("TX_Command", "CX_Tidy.zpm");
        // Keeps the module mapped so its record outlives each call.
        keep_ = LoadLibraryW(command_->Path().c_str());
        record_ = reinterpret_cast<TestCommandRecordFn>(GetProcAddress(keep_, "TestCommandLastCall"))();
        *record_ = TestCommandRecord{};
        CommandHostServices::SetFactsSource([](const std::wstring& path, std::int32_t page) {
            if (path != L"/photos/a.jpg" || page > 1)
                return std::optional<CommandImageFacts>();
            return std::optional<CommandImageFacts>(
                CommandImageFacts{page == 1 ? 320 : 640, page == 1 ? 240 : 480, 0x47504A, 24, 8, 2});
        });
    }
    ~CommandExtensions() override
    {
        CommandHostServices::SetFactsSource(nullptr);
        FreeLibrary(keep_);
    }

    // A copy of a test module under the given file name, loaded and handed to
    // the manager.
    CX_PlugIn* AddModule(const char* module, const char* fileName)
    {
        const fs::path target = home_.Home() / fileName;
        fs::copy_file(fs::path(TestModulePath(module)), target, fs::copy_options::overwrite_existing);
        auto* plugIn = new CX_PlugIn(target.wstring());
        EXPECT_EQ(plugIn->Load(), PlugIn::kLoaded);
        plugIn->Unload();
        manager_.AddCommandModule(plugIn);
        return plugIn;
    }

    bool Invoke(std::int32_t commandIndex, const std::vector<CommandItem>& items)
    {
        CCmdExtInfo info;
        info.module = command_;
        info.commandIndex = commandIndex;
        return CommandInvocation::Invoke(info, &owner_, items, &browser_, seam_);
    }

    testing_support::ScopedUserHome home_;
    PlugInManager manager_;
    HMODULE keep_ = nullptr;
    TestCommandRecord* record_ = nullptr;
    CX_PlugIn* command_ = nullptr;
    FakeSeam seam_;
    int owner_ = 0;
    int browser_ = 0;
};

}  // namespace

TEST(CmdExtTable, PlacementFlagsGiveTheKind)
{
    const std::pair<std::uint32_t, std::int32_t> cases[] = {
        {0x40 | 0x10, 6}, {0x10 | 0x04, 1}, {0, 1}, {0x02, 5}, {0x01 | 0x08, 5}, {0x04, 2},
        {0x08, 4},        {0x20, 1},        {0x80, 0},
    };
    for (const auto& [flags, kind] : cases)
        EXPECT_EQ(CCmdExtTable::KindOf(flags), kind) << flags;
}

TEST_F(CommandExtensions, TheTableGivesKnownModulesTheirFixedIdAndOthersRisingIds)
{
    AddModule("TX_Command", "cx_twinseek.ZPM");
    CCmdExtTable table;
    table.Fill(manager_);
    ASSERT_EQ(table.Entries().GetCount(), 4);
    int known = 0;
    for (int i = 0; i < table.Entries().GetCount(); ++i) {
        const CCmdExtInfo* entry = table.Entries().GetAt(i);
        if (entry->known) {
            ++known;
            EXPECT_EQ(entry->commandId, 2073);
        } else {
            EXPECT_EQ(entry->commandId, kCmdExtStart + i);
        }
        EXPECT_EQ(entry->commandWord, 42 + entry->commandIndex);
        EXPECT_EQ(entry->kind, entry->commandIndex == 0 ? 2 : 6);
    }
    EXPECT_EQ(known, 2);
    EXPECT_EQ(table.FindById(2073)->commandIndex, 0);
    EXPECT_TRUE(table.HasCommand(L"CX_TWINSEEK.zpm", 0));
    EXPECT_FALSE(table.HasCommand(L"CX_Archive.zpm", 0));

    record_->nextChanged = 1;
    EXPECT_TRUE(table.InvokeByFileName(&owner_, {}, L"cx_tidy.zpm", &browser_, seam_));
    EXPECT_EQ(record_->calls, 1);
    EXPECT_FALSE(table.InvokeByFileName(&owner_, {}, L"CX_Absent.zpm", &browser_, seam_));

    command_->SetEnabled(false);
    table.Fill(manager_);
    EXPECT_EQ(table.Entries().GetCount(), 2);
    EXPECT_EQ(table.FindByFileName(L"CX_Tidy.zpm"), nullptr);
}

TEST_F(CommandExtensions, TheModuleGetsACheckedContextAndItsServicesAnswer)
{
    const fs::path folder = home_.Home() / "Trips";
    fs::create_directories(folder / "Inner");
    std::ofstream(folder / "Inner" / WideToUtf8(L"caf\u00e9.jpg")) << "x";
    CommandItem gone = File(L"gone.jpg");
    gone.unmounted = true;
    record_->nextChanged = 2;

    EXPECT_TRUE(Invoke(1, {File(L"a.jpg"), gone, Folder(folder)}));
    ASSERT_EQ(record_->calls, 1);
    const CXP_CommandContext& context = record_->context;
    EXPECT_EQ(context.magic, 0x1FFFu);
    EXPECT_EQ(context.commandIndex, 1u);
    EXPECT_EQ(context.itemCount, 2u);
    EXPECT_EQ(context.ownerWindow, &owner_);
    EXPECT_TRUE(record_->restZero);
    EXPECT_EQ(record_->paths, (std::vector<std::string>{"/photos/a.jpg", "/photos/Trips"}));
    EXPECT_EQ(record_->items[0].flags, CXP_ITEM_FILE | CXP_ITEM_IMAGE_TYPE | CXP_ITEM_PATH_VALID);
    EXPECT_EQ(record_->items[0].imageType, 7);
    EXPECT_EQ(record_->items[1].flags, CXP_ITEM_FOLDER | CXP_ITEM_PATH_VALID | CXP_ITEM_READ_ONLY);
    EXPECT_TRUE(seam_.resolveLinks);
    EXPECT_EQ(CommandHostServices::CallingBrowser(), &browser_);

    EXPECT_EQ(record_->imageResult, 0);
    EXPECT_EQ(record_->imageInfo.width, 640);
    EXPECT_EQ(record_->imageInfo.formatCode, 0x47504A);
    EXPECT_EQ(record_->imageInfo.pageCount, 2);
    EXPECT_EQ(record_->pageResult, 0);
    EXPECT_EQ(record_->pageInfo.width, 320);
    EXPECT_EQ(record_->pageInfo.bitsPerChannel, 8);
    EXPECT_EQ(record_->itemImageResult, 0);
    EXPECT_EQ(record_->itemPageResult, 0);
    EXPECT_EQ(record_->badPageResult, -8 - 8 - 7);
    EXPECT_FALSE(command_->IsLoaded());  // let go after the call
}

TEST_F(CommandExtensions, ResultsAndFailuresReachTheCallerAsTheyShould)
{
    struct Case {
        std::int32_t result, changed;
        bool answer;
        std::vector<std::int32_t> errors;
    };
    const Case cases[] = {
        {0, 1, true, {}}, {0, 4, false, {}}, {-11, 1, false, {}}, {-4, 1, false, {-4}},
    };
    for (const Case& c : cases) {
        seam_.errors.clear();
        record_->nextResult = c.result;
        record_->nextChanged = c.changed;
        EXPECT_EQ(Invoke(0, {}), c.answer) << c.result;
        EXPECT_EQ(seam_.errors, c.errors) << c.result;
    }
    EXPECT_EQ(record_->context.itemCount, 0u);  // an empty selection still runs

    const int calls = record_->calls;
    EXPECT_FALSE(Invoke(0, {File(L"unreachable")}));
    seam_.progress.clear();
    seam_.cancelAt = 2;
    EXPECT_FALSE(Invoke(0, {File(L"a.jpg"), File(L"b.jpg")}));
    EXPECT_EQ(seam_.progress.back(), L"b.jpg 100/200");
    EXPECT_EQ(record_->calls, calls);
}

TEST_F(CommandExtensions, ANameOutsideTheCodePageDeepInAFolderBlocksTheCommand)
{
    const fs::path folder = home_.Home() / "Deep";
    fs::create_directories(folder / "one" / "two");
    std::ofstream(folder / "one" / "two" / WideToUtf8(L"\u4e2d.jpg")) << "x";
    // A link back up must neither loop nor be followed.
    fs::create_directory_symlink(folder, folder / "one" / "again");

    EXPECT_FALSE(Invoke(0, {File(L"a.jpg"), Folder(folder)}));
    EXPECT_EQ(seam_.warnings, (std::vector<std::wstring>{L"\u4e2d.jpg"}));
    EXPECT_EQ(record_->calls, 0);

    seam_.warnings.clear();
    EXPECT_FALSE(Invoke(0, {File(L"what?.jpg")}));
    EXPECT_EQ(seam_.warnings, (std::vector<std::wstring>{L"what?.jpg"}));

    fs::remove(folder / "one" / "two" / WideToUtf8(L"\u4e2d.jpg"));
    EXPECT_TRUE(CommandNameCheck::SurvivesCodePage(L"caf\u00e9.jpg"));
    EXPECT_FALSE(Invoke(0, {Folder(folder)}));  // runs; changes nothing
    EXPECT_EQ(record_->calls, 1);
}
