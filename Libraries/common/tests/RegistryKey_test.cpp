#include "common/registry/RegistryKey.h"

#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

const wchar_t kProductKey[] = L"Software\\Zvk Systems\\Pixory Keystone\\100";

class RegistryKeyTest : public ::testing::Test {
protected:
    testing_support::ScopedUserHome m_home;
    testing_support::ScopedTempDir m_machineFolder;
    testing_support::ScopedEnv m_machinePath{"PIXORY_MACHINE_REGISTRY",
                                             (m_machineFolder.Path() / "machine.db").string()};
    testing_support::ScopedEnv m_machineRights{"PIXORY_MACHINE_REGISTRY_READONLY", "0"};

    static void OpenStandard(CRegistryKey& key, const wchar_t* path = kProductKey)
    {
        key.OpenOnRoots(HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, path);
    }

    // What one hive holds, read without the pair; 0xEE when absent.
    static Bytes Stored(HKEY root, const wchar_t* path, const wchar_t* name)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return {0xEE};
        DWORD size = 0;
        Bytes data;
        if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
            data.resize(size);
            RegQueryValueExW(key, name, nullptr, nullptr, data.data(), &size);
        } else {
            data = {0xEE};
        }
        RegCloseKey(key);
        return data;
    }

    static std::vector<std::wstring> Strings(const StringTable& table)
    {
        std::vector<std::wstring> out;
        for (const wchar_t* s : table)
            out.emplace_back(s);
        return out;
    }
};

TEST_F(RegistryKeyTest, StandardPairWritesPerUserWithoutMachineRights)
{
    testing_support::ScopedEnv noRights("PIXORY_MACHINE_REGISTRY_READONLY", "1");
    CRegistryKey key;
    OpenStandard(key);
    EXPECT_EQ(key.WriteKey(), nullptr);
    EXPECT_NE(key.MirrorWriteKey(), nullptr);
    EXPECT_EQ(key.WriteDword(L"Count", 5), ERROR_SUCCESS);
    EXPECT_EQ(Stored(HKEY_CURRENT_USER, kProductKey, L"Count"), (Bytes{5, 0, 0, 0}));
    // The per-user key did not exist when this pair opened its read key; a
    // pair opened now reads the value.
    CRegistryKey later;
    OpenStandard(later);
    EXPECT_EQ(later.ReadDword(L"Count", 0), 5u);
}

TEST_F(RegistryKeyTest, StandardPairWithRightsWritesMachineWideAndDropsThePerUserCopy)
{
    {
        testing_support::ScopedEnv noRights("PIXORY_MACHINE_REGISTRY_READONLY", "1");
        CRegistryKey user;
        OpenStandard(user);
        ASSERT_EQ(user.WriteDword(L"Count", 5), ERROR_SUCCESS);
    }
    CRegistryKey key;
    OpenStandard(key);
    ASSERT_NE(key.WriteKey(), nullptr);
    EXPECT_EQ(key.WriteDword(L"Count", 9), ERROR_SUCCESS);
    EXPECT_EQ(Stored(HKEY_LOCAL_MACHINE, kProductKey, L"Count"), (Bytes{9, 0, 0, 0}));
    EXPECT_EQ(Stored(HKEY_CURRENT_USER, kProductKey, L"Count"), Bytes{0xEE});
    // The per-user read key no longer has it, so the machine value shows.
    EXPECT_EQ(key.ReadDword(L"Count", 0), 9u);

    // Deletion clears both.
    ASSERT_EQ(key.WriteString(L"Name", L"x"), ERROR_SUCCESS);
    EXPECT_EQ(key.DeleteValue(L"Count"), ERROR_SUCCESS);
    EXPECT_EQ(key.ReadDword(L"Count", 77), 77u);
}

TEST_F(RegistryKeyTest, APairWithoutWriteKeysRefusesEveryWrite)
{
    CRegistryKey key;
    key.SetReadKey(HKEY_CURRENT_USER, L"Software");  // missing: stays null
    EXPECT_EQ(key.ReadKey(), nullptr);
    const BYTE data[2] = {1, 2};
    EXPECT_EQ(key.WriteDword(L"a", 1), ERROR_CANTWRITE);
    EXPECT_EQ(key.WriteBinary(L"a", data, 2), ERROR_CANTWRITE);
    EXPECT_EQ(key.WriteString(L"a", L"x"), ERROR_CANTWRITE);
    EXPECT_EQ(key.WriteStringA(L"a", "x"), ERROR_CANTWRITE);
    EXPECT_EQ(key.DeleteValue(L"a"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(key.DeleteSubKey(L"a"), ERROR_INVALID_HANDLE);
    DWORD size = 0;
    EXPECT_EQ(key.QueryValue(L"a", nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(key.ReadString(L"a", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(RegistryKeyTest, ReadDwordTakesAtMostFourBytes)
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, L"Software\\Dword");
    const BYTE six[6] = {1, 2, 3, 4, 5, 6};
    const BYTE two[2] = {0x34, 0x12};
    ASSERT_EQ(key.WriteBinary(L"Six", six, 6), ERROR_SUCCESS);
    ASSERT_EQ(key.WriteBinary(L"Two", two, 2), ERROR_SUCCESS);
    ASSERT_EQ(key.WriteDword(L"Four", 0xDEADBEEF), ERROR_SUCCESS);
    // The type is not checked: the four stored bytes of "ab" without a
    // terminator are a number.
    const BYTE ab[4] = {'a', 0, 'b', 0};
    ASSERT_EQ(key.WriteValue(L"Text", ab, 4, REG_SZ), ERROR_SUCCESS);
    EXPECT_EQ(key.ReadDword(L"Text", 42), 0x00620061u);
    EXPECT_EQ(key.ReadDword(L"Missing", 42), 42u);
    EXPECT_EQ(key.ReadDword(L"Six", 42), 42u);
    EXPECT_EQ(key.ReadDword(L"Two", 42), 0x1234u);
    EXPECT_EQ(key.ReadDword(L"Four", 42), 0xDEADBEEFu);
}

TEST_F(RegistryKeyTest, ReadsFallBackWhenTheReadKeyFails)
{
    {
        CRegistryKey machine;
        machine.Open(HKEY_LOCAL_MACHINE, kProductKey);
        ASSERT_EQ(machine.WriteString(L"Shared", L"machine"), ERROR_SUCCESS);
        ASSERT_EQ(machine.WriteString(L"Both", L"machine"), ERROR_SUCCESS);
        CRegistryKey user;
        user.Open(HKEY_CURRENT_USER, kProductKey);
        ASSERT_EQ(user.WriteString(L"Both", L"user"), ERROR_SUCCESS);
    }
    CRegistryKey key;
    OpenStandard(key);
    std::unique_ptr<wchar_t[]> shared(key.ReadString(L"Shared"));
    std::unique_ptr<wchar_t[]> both(key.ReadString(L"Both"));
    ASSERT_TRUE(shared && both);
    EXPECT_STREQ(shared.get(), L"machine");
    EXPECT_STREQ(both.get(), L"user");

    DWORD size = 0;
    EXPECT_EQ(key.QueryValue(L"Shared", nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 16u);  // "machine" and its terminator in UTF-16
    // A buffer too small for the per-user value does not hide it behind the
    // fallback's: both fail, and the caller learns the size it needs.
    BYTE small[2];
    size = sizeof small;
    EXPECT_EQ(key.QueryValue(L"Both", small, &size), ERROR_MORE_DATA);
}

TEST_F(RegistryKeyTest, ReadStringAlwaysGivesTerminatedText)
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, L"Software\\Text");
    const BYTE unterminated[] = {'a', 0, 'b', 0};
    ASSERT_EQ(key.WriteValue(L"Sz", unterminated, sizeof unterminated, REG_SZ), ERROR_SUCCESS);
    ASSERT_EQ(key.WriteBinary(L"Bin", unterminated, sizeof unterminated), ERROR_SUCCESS);
    ASSERT_EQ(key.WriteString(L"Full", L"\u00E9t\u00E9 \U0001F600"), ERROR_SUCCESS);
    for (const wchar_t* name : {L"Sz", L"Bin"}) {
        DWORD size = 0;
        std::unique_ptr<wchar_t[]> text(key.ReadString(name, &size));
        ASSERT_TRUE(text);
        EXPECT_STREQ(text.get(), L"ab") << name;
        EXPECT_EQ(size, 4u) << "the stored byte count";
    }
    std::unique_ptr<wchar_t[]> full(key.ReadString(L"Full"));
    EXPECT_STREQ(full.get(), L"\u00E9t\u00E9 \U0001F600");
    DWORD size = 0;
    std::unique_ptr<BYTE[]> raw(key.ReadData(L"Bin", &size));
    ASSERT_TRUE(raw);
    EXPECT_EQ(Bytes(raw.get(), raw.get() + size), Bytes(unterminated, unterminated + 4));
}

TEST_F(RegistryKeyTest, WideAndNarrowStringListsRoundTrip)
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, L"Software\\Lists");

    StringTable empty;
    ASSERT_EQ(key.WriteStringList(L"EmptyWide", empty), ERROR_SUCCESS);
    NarrowStringTable emptyNarrow;
    ASSERT_EQ(key.WriteStringListA(L"EmptyNarrow", emptyNarrow), ERROR_SUCCESS);
    EXPECT_EQ(Stored(HKEY_CURRENT_USER, L"Software\\Lists", L"EmptyWide"), (Bytes{0, 0}));
    EXPECT_EQ(Stored(HKEY_CURRENT_USER, L"Software\\Lists", L"EmptyNarrow"), (Bytes{0}));

    StringTable read;
    read.SetOwnsElements(TRUE);
    read.AddCopy(L"stale");
    EXPECT_EQ(key.ReadStringList(L"EmptyWide", read), ERROR_SUCCESS);
    EXPECT_EQ(read.GetCount(), 0);

    StringTable three;
    three.SetOwnsElements(TRUE);
    for (const wchar_t* s : {L"first", L"", L"th\u00EErd"})
        three.AddCopy(s);
    ASSERT_EQ(key.WriteStringList(L"Three", three), ERROR_SUCCESS);
    EXPECT_EQ(Stored(HKEY_CURRENT_USER, L"Software\\Lists", L"Three").size(), (6u + 1 + 6 + 1) * 2);
    ASSERT_EQ(key.ReadStringList(L"Three", read), ERROR_SUCCESS);
    EXPECT_EQ(Strings(read), (std::vector<std::wstring>{L"first", L"", L"th\u00EErd"}));

    // The narrow reader stops at the empty string.
    NarrowStringTable narrow;
    NarrowStringTable narrowThree;
    narrowThree.SetOwnsElements(TRUE);
    for (const char* s : {"one", "", "three"}) {
        auto* copy = new char[std::strlen(s) + 1];
        std::strcpy(copy, s);
        narrowThree.Add(copy);
    }
    ASSERT_EQ(key.WriteStringListA(L"NarrowThree", narrowThree), ERROR_SUCCESS);
    ASSERT_EQ(key.ReadStringListA(L"NarrowThree", narrow), ERROR_SUCCESS);
    ASSERT_EQ(narrow.GetCount(), 1);
    EXPECT_STREQ(narrow.GetAt(0), "one");

    // Odd sizes, missing values and a last string without its zero.
    const BYTE odd[] = {'a', 0, 0};
    const BYTE open[] = {'a', 0, 0, 0, 'b', 0};
    ASSERT_EQ(key.WriteBinary(L"Odd", odd, sizeof odd), ERROR_SUCCESS);
    ASSERT_EQ(key.WriteBinary(L"Open", open, sizeof open), ERROR_SUCCESS);
    EXPECT_EQ(key.ReadStringList(L"Odd", read), -1);
    EXPECT_EQ(read.GetCount(), 0);
    EXPECT_EQ(key.ReadStringList(L"Missing", read), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(key.ReadStringList(L"Open", read), ERROR_SUCCESS);
    EXPECT_EQ(Strings(read), (std::vector<std::wstring>{L"a", L"b"}));

    ASSERT_EQ(key.WriteMultiString(L"Multi", L"x\0yz\0"), ERROR_SUCCESS);
    EXPECT_EQ(Stored(HKEY_CURRENT_USER, L"Software\\Lists", L"Multi"), (Bytes{'x', 0, 0, 0, 'y', 0, 'z', 0, 0, 0, 0, 0}));
}

TEST_F(RegistryKeyTest, NarrowStringsGoThroughTheAnsiCodePage)
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, L"Software\\Narrow");
    ASSERT_EQ(key.WriteStringA(L"Caf\u00E9", "na\xEFve"), ERROR_SUCCESS);
    std::unique_ptr<wchar_t[]> wide(key.ReadString(L"CAF\u00C9"));
    EXPECT_STREQ(wide.get(), L"na\u00EFve");
    char back[16] = {};
    DWORD size = sizeof back;
    DWORD type = 0;
    ASSERT_EQ(key.QueryValueA(L"caf\u00E9", &type, reinterpret_cast<BYTE*>(back), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u);
    EXPECT_STREQ(back, "na\xEFve");
}

TEST_F(RegistryKeyTest, EnumerationListsOneKeyOnly)
{
    {
        CRegistryKey machine;
        machine.Open(HKEY_LOCAL_MACHINE, kProductKey);
        for (int i = 0; i < 10; ++i) {
            CRegistryKey sub;
            sub.OpenSubKey(machine, (L"M" + std::to_wstring(i)).c_str());
        }
        machine.WriteDword(L"MachineValue", 1);
    }
    CRegistryKey key;
    OpenStandard(key);
    StringTable names;
    names.SetOwnsElements(TRUE);
    EXPECT_EQ(key.EnumSubKeys(names), ERROR_SUCCESS);
    EXPECT_EQ(names.GetCount(), 10);  // the per-user key has none

    {
        CRegistryKey user;
        user.Open(HKEY_CURRENT_USER, kProductKey);
        CRegistryKey sub;
        sub.OpenSubKey(user, L"Mine");
        user.WriteDword(L"UserValue", 1);
    }
    OpenStandard(key);
    names.RemoveAll();
    names.AddCopy(L"kept");
    EXPECT_EQ(key.EnumSubKeys(names), ERROR_SUCCESS);
    EXPECT_EQ(Strings(names), (std::vector<std::wstring>{L"kept", L"Mine"}));
    names.RemoveAll();
    EXPECT_EQ(key.EnumValueNames(names), ERROR_SUCCESS);
    EXPECT_EQ(Strings(names), std::vector<std::wstring>{L"UserValue"});
}

TEST_F(RegistryKeyTest, SubKeysCarryTheArrangementAndShareHandles)
{
    CRegistryKey app;
    app.Open(HKEY_CURRENT_USER, kProductKey);
    app.SetMirrorWriteKey(HKEY_LOCAL_MACHINE, kProductKey);
    app.SetFallbackReadKey(HKEY_LOCAL_MACHINE, kProductKey);
    // Make the parent's fallback the very handle of its mirror, as a pair
    // opened on one root for both would have it.
    CRegistryKey sub;
    sub.OpenSubKey(app, L"Viewer");
    EXPECT_NE(sub.WriteKey(), nullptr);
    EXPECT_EQ(sub.ReadKey(), sub.WriteKey());
    EXPECT_NE(sub.MirrorWriteKey(), nullptr);
    EXPECT_NE(sub.FallbackReadKey(), sub.MirrorWriteKey());  // the parent's were distinct
    EXPECT_STREQ(sub.KeyPath(), L"Viewer");

    CRegistryKey nested;
    nested.OpenSubKey(sub, L"Inner");
    HKEY handles[] = {nested.ReadKey(), nested.WriteKey(), nested.FallbackReadKey(), nested.MirrorWriteKey()};
    EXPECT_EQ(handles[0], handles[1]);
    nested.Close();
    for (HKEY handle : handles)
        EXPECT_EQ(RegCloseKey(handle), ERROR_INVALID_HANDLE);  // all closed already
    nested.Close();  // a second close is harmless
}

TEST_F(RegistryKeyTest, ReplacingARoleKeepsTheOthersOpen)
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, L"Software\\Roles");
    HKEY shared = key.WriteKey();
    ASSERT_EQ(key.ReadKey(), shared);
    EXPECT_EQ(key.SetReadKey(HKEY_CURRENT_USER, L"Software\\Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.ReadKey(), shared);
    ASSERT_EQ(key.SetReadKey(HKEY_CURRENT_USER, L"Software\\Roles"), ERROR_SUCCESS);
    EXPECT_NE(key.ReadKey(), shared);
    // The write key that the old read key shared is still usable.
    EXPECT_EQ(key.WriteDword(L"v", 1), ERROR_SUCCESS);
    EXPECT_EQ(key.ReadDword(L"v", 0), 1u);
}

}  // namespace
