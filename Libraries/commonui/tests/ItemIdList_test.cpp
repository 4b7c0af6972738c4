#include "commonui/shell/CItemIdList.h"
#include "commonui/shell/ItemIdList.h"
#include "commonui/shell/ShellLinks.h"

#include "platform/CodePages.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::filesystem::path& p) { return Utf8ToWide(p.string()); }

std::wstring NameOf(LPCITEMIDLIST list, DWORD flags)
{
    std::unique_ptr<wchar_t[]> name(ShellGetDisplayName(list, flags));
    return name ? std::wstring(name.get()) : std::wstring(L"<null>");
}

} // namespace

TEST(ItemIdList, CombineSplitAndCompare)
{
    CItemIdList a(MakePidlItem(kItemPathComponent, L"a"));
    CItemIdList b(MakePidlItem(kItemPathComponent, L"bee"));
    EXPECT_EQ(GetPidlSize(a), 4u + 2u + 2u);
    EXPECT_EQ(GetPidlSize(nullptr), 0u);
    EXPECT_EQ(CombinePidls(nullptr, nullptr), nullptr);
    CItemIdList copy(CombinePidls(nullptr, b));
    EXPECT_EQ(GetPidlSize(copy), GetPidlSize(b));

    CItemIdList two(CombinePidls(a, b));
    CItemIdList three(CombinePidls(two, a));
    EXPECT_EQ(PidlItemCount(three), 3);
    LPITEMIDLIST lastRaw = nullptr;
    CItemIdList parent(SplitLastPidlItem(three, &lastRaw));
    CItemIdList last(lastRaw);
    EXPECT_EQ(PidlItemCount(parent), 2);
    EXPECT_EQ(PidlItemCount(last), 1);
    EXPECT_EQ(PidlItemCount(three), 3); // left alone

    CItemIdList single(SplitLastPidlItem(a, &lastRaw));
    CItemIdList singleLast(lastRaw);
    EXPECT_EQ(PidlItemCount(single), 0);
    EXPECT_EQ(NameOf(singleLast, SHGDN_NORMAL), L"a");

    EXPECT_FALSE(IsSamePidl(a, nullptr));
    CItemIdList clone(a.Clone());
    EXPECT_TRUE(IsSamePidl(a, clone));

    // A malformed item (count below its header) gives no name.
    const BYTE broken[] = {3, 0, 0, 0, 0};
    EXPECT_EQ(ShellGetDisplayName(reinterpret_cast<LPCITEMIDLIST>(broken), SHGDN_NORMAL), nullptr);
}

TEST(ItemIdList, PathsParseToListsAndBack)
{
    testing_support::ScopedTempDir dir;
    std::filesystem::create_directories(dir / "Pictures" / "2024");
    const std::wstring path = Wide(dir / "Pictures" / "2024");
    DWORD attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM;
    CItemIdList list(PathToPidl(path.c_str(), &attributes));
    ASSERT_FALSE(list.IsEmpty());
    EXPECT_EQ(attributes, SFGAO_FOLDER | SFGAO_FILESYSTEM);
    EXPECT_EQ(PidlToPath(list), path);
    EXPECT_EQ(NameOf(list, SHGDN_FORPARSING), path);
    EXPECT_EQ(NameOf(list, SHGDN_NORMAL), L"2024");

    EXPECT_EQ(PathToPidl((Wide(dir.Path()) + L"/missing").c_str(), nullptr), nullptr);
    EXPECT_EQ(PathToPidl(L"relative/path", nullptr), nullptr);
    const std::wstring tooLong = L"/" + std::wstring(260, L'x');
    EXPECT_EQ(PathToPidl(tooLong.c_str(), nullptr), nullptr);

    CItemIdList token(ParseShellDisplayName(L"::{22877a6d-37a1-461a-91b0-dbda5aaebc99}"));
    EXPECT_EQ(NameOf(token, SHGDN_FORPARSING), L"::{22877a6d-37a1-461a-91b0-dbda5aaebc99}");
    EXPECT_TRUE(PidlToPath(token).empty());
}

TEST(ShellLinks, SymbolicDesktopAndInternetLinks)
{
    testing_support::ScopedTempDir dir;
    std::filesystem::create_directories(dir / "target dir");
    std::filesystem::create_directory_symlink("target dir", dir / "link");
    {
        std::ofstream(dir / "file.desktop") << "[Desktop Entry]\nType=Link\nName=T\nURL=file://"
                                            << (dir / "target%20dir").string() << "\n";
        std::ofstream(dir / "web.url") << "[InternetShortcut]\r\nURL=https://example.org/a\r\n";
        std::ofstream(dir / "plain.lnk") << "not a link";
    }
    struct Case {
        std::string file;
        bool internet;
        HRESULT result;
        std::wstring path;
    };
    const std::wstring targetDir = Wide(dir / "target dir");
    const Case cases[] = {
        {"link", false, kResultOk, targetDir},
        {"file.desktop", false, kResultOk, targetDir},
        {"web.url", true, kResultOk, L"https://example.org/a"},
        {"web.url", false, kShellLinkFailed, L""},
        {"plain.lnk", true, kShellLinkFailed, L""},
        {"missing.url", true, kShellLinkFailed, L""},
    };
    for (const Case& c : cases) {
        wchar_t* raw = nullptr;
        LPITEMIDLIST list = nullptr;
        const std::wstring file = Wide(dir / c.file);
        EXPECT_EQ(ResolveShellLink(nullptr, file.c_str(), &raw, 0, false, c.internet, &list), c.result) << c.file;
        std::unique_ptr<wchar_t[]> path(raw);
        CItemIdList held(list);
        EXPECT_EQ(path ? std::wstring(path.get()) : std::wstring(), c.path) << c.file;
        if (c.result == kResultOk && c.path == targetDir) {
            EXPECT_EQ(PidlToPath(held), targetDir);
        }
    }
}

TEST(ShellLinks, ShortcutsAreSymbolicLinksThatResolveBack)
{
    testing_support::ScopedTempDir dir;
    std::filesystem::create_directories(dir / "target");
    std::ofstream(dir / "old.lnk") << "replaced";
    const std::wstring target = Wide(dir / "target");
    const std::wstring link = Wide(dir / "old.lnk");
    ASSERT_EQ(CreateShortcutToPath(target.c_str(), link.c_str(), L"A folder"), kResultOk);
    wchar_t* raw = nullptr;
    ASSERT_EQ(ResolveShellLink(nullptr, link.c_str(), &raw, 0, true, false, nullptr), kResultOk);
    std::unique_ptr<wchar_t[]> resolved(raw);
    EXPECT_EQ(std::wstring(resolved.get()), target);
    EXPECT_EQ(CreateShortcutToPath((target + L"/missing").c_str(), link.c_str(), nullptr), kShellLinkFailed);
    EXPECT_EQ(CreateShortcutToPath(target.c_str(), target.c_str(), nullptr), kShellLinkFailed); // a folder stays
}

TEST(ItemIdList, CombiningAListWithoutTerminatorGivesNothing)
{
    // Items of the largest count, run on past the size a list may have.
    std::vector<BYTE> endless(16 * 0xFFFF + 2, 0xFF);
    const auto* runaway = reinterpret_cast<LPCITEMIDLIST>(endless.data());
    ASSERT_EQ(GetPidlSize(runaway), 0u);
    CItemIdList item(MakePidlItem(kItemPathComponent, L"a"));
    EXPECT_EQ(CombinePidls(runaway, item), nullptr);
    EXPECT_EQ(CombinePidls(item, runaway), nullptr);
    EXPECT_EQ(CombinePidls(runaway, nullptr), nullptr);
    EXPECT_EQ(CombinePidls(nullptr, runaway), nullptr);
}

TEST(ItemIdList, AStoredListIsValidOnlyWhenItFillsItsBytesExactly)
{
    using Bytes = std::vector<BYTE>;
    struct Case {
        const char* label;
        Bytes bytes;
        size_t expected;
    };
    const Case cases[] = {
        {"empty list", {0, 0}, 2},
        {"one item", {4, 0, 'c', 0, 0, 0}, 6},
        {"nothing", {}, 0},
        {"one byte", {0}, 0},
        {"no terminator", {4, 0, 'c', 0}, 0},
        {"item past the end", {9, 0, 'c', 0, 0, 0}, 0},
        {"item count below two", {1, 0, 0, 0}, 0},
        {"bytes after the terminator", {4, 0, 'c', 0, 0, 0, 7}, 0},
        {"half a terminator", {4, 0, 'c', 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ValidatedPidlSize(c.bytes.data(), c.bytes.size()), c.expected);
    }
    EXPECT_EQ(ValidatedPidlSize(nullptr, 4), 0u);
}
