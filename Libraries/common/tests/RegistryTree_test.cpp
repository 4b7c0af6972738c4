#include "common/registry/RegistryTree.h"

#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

class RegistryTreeTest : public ::testing::Test {
protected:
    testing_support::ScopedUserHome m_home;

    static HKEY Create(HKEY root, const wchar_t* path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        return key;
    }

    static void Set(HKEY root, const wchar_t* path, const wchar_t* name, DWORD type, const Bytes& data)
    {
        HKEY key = Create(root, path);
        EXPECT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // Every key below the path with its values, as "path|name|type|size" lines.
    static std::vector<std::wstring> Dump(HKEY root, const std::wstring& path)
    {
        std::vector<std::wstring> lines;
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return lines;
        wchar_t name[300];
        BYTE data[64];
        for (DWORD i = 0;; ++i) {
            DWORD nameSize = 300, type = 0, size = sizeof data;
            if (RegEnumValueW(key, i, name, &nameSize, nullptr, &type, data, &size) != ERROR_SUCCESS)
                break;
            lines.push_back(L"|" + std::wstring(name, nameSize) + L"|" + std::to_wstring(type) + L"|" +
                            std::to_wstring(size));
        }
        std::vector<std::wstring> subKeys;
        for (DWORD i = 0;; ++i) {
            DWORD nameSize = 300;
            if (RegEnumKeyExW(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            subKeys.emplace_back(name, nameSize);
        }
        RegCloseKey(key);
        for (const std::wstring& sub : subKeys) {
            lines.push_back(sub);
            for (const std::wstring& line : Dump(root, path + L"\\" + sub))
                lines.push_back(sub + L"\\" + line);
        }
        return lines;
    }

    void MakeSample(const wchar_t* base)
    {
        std::wstring root = base;
        Set(HKEY_CURRENT_USER, root.c_str(), L"Top", REG_DWORD, {1, 0, 0, 0});
        Set(HKEY_CURRENT_USER, (root + L"\\Edit").c_str(), L"Name", REG_SZ, {'e', 0, 0, 0});
        Set(HKEY_CURRENT_USER, (root + L"\\Edit\\Deep").c_str(), L"Blob", REG_BINARY, {1, 2, 3});
        Set(HKEY_CURRENT_USER, (root + L"\\Viewer").c_str(), L"", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8});
    }
};

TEST_F(RegistryTreeTest, CopiesEveryValueAndSubKey)
{
    MakeSample(L"Software\\Old");
    HKEY source = Create(HKEY_CURRENT_USER, L"Software\\Old");
    HKEY software = Create(HKEY_CURRENT_USER, L"Software");
    ASSERT_EQ(CopyRegistryTree(source, software, L"New"), ERROR_SUCCESS);
    EXPECT_EQ(Dump(HKEY_CURRENT_USER, L"Software\\New"), Dump(HKEY_CURRENT_USER, L"Software\\Old"));
    EXPECT_EQ(Dump(HKEY_CURRENT_USER, L"Software\\New").size(), 7u);
    RegCloseKey(source);
    RegCloseKey(software);
}

TEST_F(RegistryTreeTest, CopyIntoANewSubKeyOfItselfSkipsTheNewKey)
{
    MakeSample(L"Software\\Self");
    HKEY self = Create(HKEY_CURRENT_USER, L"Software\\Self");
    std::vector<std::wstring> before = Dump(HKEY_CURRENT_USER, L"Software\\Self");
    ASSERT_EQ(CopyRegistryTree(self, self, L"Copy"), ERROR_SUCCESS);
    std::vector<std::wstring> copied = Dump(HKEY_CURRENT_USER, L"Software\\Self\\Copy");
    EXPECT_EQ(copied, before);
    RegCloseKey(self);
}

// The store folds non-ASCII names by one fixed rule, whatever the process's
// locale; the skip of the destination must fold them the same way.
TEST_F(RegistryTreeTest, CopyIntoItselfFoldsNonAsciiNamesAsTheStoreDoes)
{
    struct PlainCType {
        std::string previous = std::setlocale(LC_CTYPE, nullptr);
        PlainCType() { std::setlocale(LC_CTYPE, "C"); }
        ~PlainCType() { std::setlocale(LC_CTYPE, previous.c_str()); }
    } plainCType;
    Set(HKEY_CURRENT_USER, L"Software\\Umlaut", L"Top", REG_DWORD, {1, 0, 0, 0});
    Set(HKEY_CURRENT_USER, L"Software\\Umlaut\\\u00C4", L"v", REG_BINARY, {1});
    Set(HKEY_CURRENT_USER, L"Software\\Umlaut\\Other", L"w", REG_BINARY, {2});
    HKEY self = Create(HKEY_CURRENT_USER, L"Software\\Umlaut");

    // The sub-key is the beginning of the destination's name without regard
    // to case, so it is skipped.
    ASSERT_EQ(CopyRegistryTree(self, self, L"\u00E4bc"), ERROR_SUCCESS);
    ASSERT_EQ(Dump(HKEY_CURRENT_USER, L"Software\\Umlaut\\\u00E4bc"),
              (std::vector<std::wstring>{L"|Top|4|4", L"Other", L"Other\\|w|3|1"}));

    // A destination that is an existing sub-key in another case is that very
    // key: it is not copied into itself.
    ASSERT_EQ(CopyRegistryTree(self, self, L"\u00E4"), ERROR_SUCCESS);
    EXPECT_EQ(Dump(HKEY_CURRENT_USER, L"Software\\Umlaut\\\u00C4"),
              (std::vector<std::wstring>{L"|v|3|1", L"|Top|4|4", L"Other", L"Other\\|w|3|1", L"\u00E4bc",
                                         L"\u00E4bc\\|Top|4|4", L"\u00E4bc\\Other", L"\u00E4bc\\Other\\|w|3|1"}));
    RegCloseKey(self);
}

TEST_F(RegistryTreeTest, LongValueNamesEndTheCopy)
{
    std::wstring longName(261, L'n');
    Set(HKEY_CURRENT_USER, L"Software\\Long", longName.c_str(), REG_DWORD, {1, 0, 0, 0});
    HKEY source = Create(HKEY_CURRENT_USER, L"Software\\Long");
    HKEY software = Create(HKEY_CURRENT_USER, L"Software");
    EXPECT_EQ(CopyRegistryTree(source, software, L"LongCopy"), ERROR_MORE_DATA);
    RegCloseKey(source);
    RegCloseKey(software);
}

TEST_F(RegistryTreeTest, DeletesAWholeTree)
{
    MakeSample(L"Software\\Doomed");
    Set(HKEY_CURRENT_USER, L"Software\\Kept", L"v", REG_BINARY, {1});
    EXPECT_EQ(DeleteRegistryTree(HKEY_CURRENT_USER, L"Software\\Doomed"), ERROR_SUCCESS);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Doomed", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Dump(HKEY_CURRENT_USER, L"Software").size(), 2u);  // Kept and its value
    EXPECT_EQ(DeleteRegistryTree(HKEY_CURRENT_USER, L"Software\\Doomed"), ERROR_FILE_NOT_FOUND);
}

}  // namespace
