#include "app/options/LoginStartEntry.h"

#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LoginStartEntry, TheProgramPathIsQuotedAndEscaped)
{
    const struct {
        const wchar_t* path;
        const char* exec;
    } cases[] = {
        {L"/usr/bin/pixory", R"("/usr/bin/pixory")"},
        {L"/home/a b/My Programs/pixory", R"("/home/a b/My Programs/pixory")"},
        {L"/opt/$HOME/`id`/x", R"("/opt/\\$HOME/\\`id\\`/x")"},
        {L"/opt/say \"hi\"/x", R"("/opt/say \\"hi\\"/x")"},
        {L"/opt/back\\slash", R"("/opt/back\\\\slash")"},
        {L"/opt/100%/x", R"("/opt/100%%/x")"},
        {L"/opt/a;rm -rf ~|&/x", R"("/opt/a;rm -rf ~|&/x")"},
        {L"/opt/new\nline", R"("/opt/new\nline")"},
        {L"/opt/\u00fcber", "\"/opt/\xc3\xbc" "ber\""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(login_start::QuoteExecArgument(row.path), row.exec) << row.exec;
}

TEST(LoginStartEntry, WriteReadAndRemove)
{
    testing_support::ScopedUserHome home;
    EXPECT_FALSE(login_start::EntryExists(L"Pixory"));
    ASSERT_TRUE(login_start::WriteEntry(L"Pixory", L"/opt/my apps/PixoryKeystone10", L"/tray"));
    EXPECT_EQ(login_start::EntryPath(L"Pixory"), home.Home() / ".config/autostart/Pixory.desktop");
    EXPECT_TRUE(login_start::EntryExists(L"Pixory"));
    std::string text = ReadFile(login_start::EntryPath(L"Pixory"));
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=\"/opt/my apps/PixoryKeystone10\" /tray\n"), std::string::npos);
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);

    EXPECT_TRUE(login_start::RemoveEntry(L"Pixory"));
    EXPECT_FALSE(login_start::EntryExists(L"Pixory"));
    EXPECT_TRUE(login_start::RemoveEntry(L"Pixory"));
}

TEST(LoginStartEntry, AnEntryWithoutCommandOrHiddenCountsAsAbsent)
{
    testing_support::ScopedUserHome home;
    std::filesystem::create_directories(login_start::EntryPath(L"Pixory").parent_path());
    const char* texts[] = {
        "",
        "[Desktop Entry]\nExec=\n",
        "[Other]\nExec=/usr/bin/pixory\n",
        "[Desktop Entry]\nExec=\"/usr/bin/pixory\" /tray\nHidden=true\n",
    };
    for (const char* text : texts) {
        std::ofstream(login_start::EntryPath(L"Pixory")) << text;
        EXPECT_FALSE(login_start::EntryExists(L"Pixory")) << text;
    }
    std::ofstream(login_start::EntryPath(L"Pixory")) << "[Desktop Entry]\nExec = /usr/bin/pixory\n";
    EXPECT_TRUE(login_start::EntryExists(L"Pixory"));
}

}  // namespace
