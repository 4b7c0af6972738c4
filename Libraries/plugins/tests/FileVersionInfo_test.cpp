#include "plugins/version/FileVersionInfo.h"

#include "plugins/tests/TestModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string CompanyName(FileVersionInfo& info)
{
    char text[64] = {};
    info.GetCompanyName(text, sizeof(text));
    return text;
}

struct UserLanguage {
    explicit UserLanguage(const char* locale) : all("LC_ALL", ""), messages("LC_MESSAGES", ""), lang("LANG", locale) {}
    testing_support::ScopedEnv all;
    testing_support::ScopedEnv messages;
    testing_support::ScopedEnv lang;
};

}  // namespace

TEST(FileVersionInfo, ReadsTheVersionFromTheFileWithoutLoadingIt)
{
    UserLanguage english("en_US.UTF-8");
    FileVersionInfo info(TestModulePath("TD_Good"));
    ASSERT_EQ(info.GetStatus(), FileVersionInfo::kUsable);
    DWORD parts[4] = {};
    ASSERT_EQ(info.GetFileVersion(&parts[0], &parts[1], &parts[2], &parts[3]), 0);
    EXPECT_EQ(std::vector<DWORD>(parts, parts + 4), (std::vector<DWORD>{10, 0, 1, 2}));
    ASSERT_EQ(info.GetProductVersion(&parts[0], &parts[1], &parts[2], &parts[3]), 0);
    EXPECT_EQ(std::vector<DWORD>(parts, parts + 4), (std::vector<DWORD>{10, 0, 0, 7}));
    EXPECT_EQ(CompanyName(info), "Zvk Systems");
    EXPECT_EQ(info.GetCompanyName(nullptr, 0), 11);
    char cut[5];
    EXPECT_EQ(info.GetCompanyName(cut, sizeof(cut)), 4);
    EXPECT_STREQ(cut, "Zvk ");
    EXPECT_EQ(GetModuleHandleW(TestModulePath("TD_Good").c_str()), nullptr);
}

TEST(FileVersionInfo, TheTranslationThatFitsTheUserBest)
{
    struct Case {
        const char* locale;
        const char* module;
        const char* company;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "TD_Good", "Zvk Systems GmbH"},   // the user's language
        {"de_AT.UTF-8", "TD_Good", "Zvk Systems GmbH"},   // the same primary language
        {"ja_JP.UTF-8", "TD_Good", "Zvk Systems"},        // neither: the first
        {"en_US.UTF-8", "TD_Segv", "Neutral"},            // neutral (2) before French in 1252 (1)
        {"fr_FR.UTF-8", "TD_Segv", "Editeur"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        UserLanguage language(c.locale);
        FileVersionInfo info(TestModulePath(c.module));
        EXPECT_EQ(CompanyName(info), c.company);
    }
}

TEST(FileVersionInfo, FilesWithoutVersionInformation)
{
    testing_support::ScopedTempDir folder;
    std::ofstream(folder / "text.zpm") << "not a module";
    for (const std::wstring& path : {TestModulePath("TD_Throw"), (folder / "text.zpm").wstring(), std::wstring(L"/nowhere")}) {
        FileVersionInfo info(path);
        EXPECT_EQ(info.GetStatus(), FileVersionInfo::kNoResource);
        DWORD parts[4];
        EXPECT_EQ(info.GetFileVersion(&parts[0], &parts[1], &parts[2], &parts[3]), 1);
        EXPECT_EQ(info.GetCompanyName(nullptr, 0), 0);
    }
}

TEST(FileVersionInfo, ADamagedResourceIsRefusedNotFollowed)
{
    VersionResourceContents contents;
    contents.translations.push_back({0x0409, 1252, {{L"CompanyName", L"Zvk Systems"}}});
    std::vector<BYTE> block = BuildVersionResource(contents);
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904e4\\companyname", &value, &length));
    EXPECT_EQ(length, 12u);

    // Every word below the root made huge in turn: nothing is read outside
    // the block (the sanitizer build tells).
    for (std::size_t at = 2; at + 6 <= block.size(); at += 2) {
        std::vector<BYTE> damaged = block;
        damaged[at] = 0xFF;
        damaged[at + 1] = 0x7F;
        VerQueryValueW(damaged.data(), L"\\StringFileInfo\\040904e4\\CompanyName", &value, &length);
        VerQueryValueW(damaged.data(), L"\\VarFileInfo\\Translation", &value, &length);
    }
    std::vector<BYTE> tooShort(block.begin(), block.begin() + 8);
    tooShort[0] = 8;
    tooShort[1] = 0;
    EXPECT_FALSE(VerQueryValueW(tooShort.data(), L"\\", &value, &length));
}
