#include "platform/registry/Registry.h"

#include "platform/EventLog.h"
#include "platform/Handle.h"
#include "platform/Sync.h"
#include "platform/UserFolders.h"
#include "platform/registry/RegistryRecovery.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Bytes = std::vector<BYTE>;

// The test executable doubles as the second process of the multi-process
// tests: started with PIXORY_REGISTRY_TEST_CHILD set, it does that job before
// any test runs and exits.
std::wstring BurstValueName(int index) { return L"Value" + std::to_wstring(index); }

Bytes BurstValueData(int index)
{
    Bytes data(64 + index % 50);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(index * 7 + i);
    return data;
}

int RunChildJob()
{
    const char* job = std::getenv("PIXORY_REGISTRY_TEST_CHILD");
    if (!job)
        return 0;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Burst", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        _exit(2);
    if (std::strncmp(job, "writer", 6) == 0) {
        // Writes 200 values named after its job, then ends normally.
        for (int i = 0; i < 200; ++i) {
            Bytes data = BurstValueData(i);
            std::wstring name = std::wstring(job, job + std::strlen(job)) + L"-" + std::to_wstring(i);
            if (RegSetValueExW(key, name.c_str(), 0, REG_BINARY, data.data(), static_cast<DWORD>(data.size())) !=
                ERROR_SUCCESS)
                _exit(3);
        }
    }
    if (std::strcmp(job, "burst") == 0) {
        // Reports each committed write on stdout, then keeps going until killed.
        for (int i = 0; i < 100000; ++i) {
            Bytes data = BurstValueData(i);
            if (RegSetValueExW(key, BurstValueName(i).c_str(), 0, REG_BINARY, data.data(),
                               static_cast<DWORD>(data.size())) != ERROR_SUCCESS)
                _exit(3);
            std::string line = std::to_string(i) + "\n";
            if (::write(1, line.data(), line.size()) < 0)
                _exit(4);
        }
    }
    _exit(0);
}

[[maybe_unused]] const int kChildJob = RunChildJob();

class RegistryTest : public ::testing::Test {
protected:
    testing_support::ScopedUserHome m_home;
    testing_support::ScopedTempDir m_machineFolder;
    testing_support::ScopedEnv m_machinePath{"PIXORY_MACHINE_REGISTRY",
                                             (m_machineFolder.Path() / "machine.db").string()};
    testing_support::ScopedEnv m_machineWritable{"PIXORY_MACHINE_REGISTRY_READONLY", "0"};

    HKEY Create(HKEY root, const wchar_t* path, REGSAM access = KEY_ALL_ACCESS)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, access, nullptr, &key, nullptr), ERROR_SUCCESS);
        return key;
    }

    static Bytes Read(HKEY key, const wchar_t* name, DWORD* type = nullptr)
    {
        DWORD size = 0;
        if (RegQueryValueExW(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS)
            return {Bytes{0xEE}};
        Bytes data(size);
        EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, data.data(), &size), ERROR_SUCCESS);
        data.resize(size);
        return data;
    }

    static LONG Set(HKEY key, const wchar_t* name, DWORD type, const Bytes& data)
    {
        return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    }

    static std::vector<std::wstring> SubKeys(HKEY key)
    {
        std::vector<std::wstring> names;
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            DWORD size = 256;
            if (RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.emplace_back(name, size);
        }
        return names;
    }
};

TEST_F(RegistryTest, ValuesOfEveryTypeRoundTripWithTheirExactBytes)
{
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Types");
    struct Case {
        const wchar_t* name;
        DWORD type;
        Bytes data;
    } cases[] = {
        {L"sz", REG_SZ, {'a', 0, 'b', 0, 0, 0}},
        {L"expand", REG_EXPAND_SZ, {'%', 0, 'X', 0, '%', 0, 0, 0}},
        {L"multi", REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}},
        {L"dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
        {L"qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
        {L"binary", REG_BINARY, {0, 0xFF, 0, 0x80, 0x7F}},
        {L"empty binary", REG_BINARY, {}},
        {L"none", REG_NONE, {9}},
        {L"", REG_SZ, {'d', 0, 0, 0}},  // the key's default value
        {L"non-BMP \U0001F600", REG_BINARY, {1}},
    };
    for (const Case& c : cases)
        ASSERT_EQ(Set(key, c.name, c.type, c.data), ERROR_SUCCESS) << c.type;
    RegCloseKey(key);

    key = Create(HKEY_CURRENT_USER, L"Software\\Types", KEY_READ);
    for (const Case& c : cases) {
        DWORD type = 0;
        EXPECT_EQ(Read(key, c.name, &type), c.data) << "type " << c.type;
        EXPECT_EQ(type, c.type);
    }
    RegCloseKey(key);
}

// Reads report and copy exactly the stored bytes, terminated or not; a
// missing terminator is written only into room the caller's buffer has after
// the data, uncounted, and never beyond the buffer.
TEST_F(RegistryTest, StringValuesReadBackWithTheirStoredSizes)
{
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Strings");
    struct Case {
        DWORD type;
        Bytes stored;
        Bytes terminated;  // what a buffer with room for the terminators holds
    } cases[] = {
        {REG_SZ, {'a', 0, 'b', 0, 0, 0}, {'a', 0, 'b', 0, 0, 0}},
        {REG_SZ, {'a', 0, 'b', 0}, {'a', 0, 'b', 0, 0, 0}},
        {REG_SZ, {'a', 0, 'b'}, {'a', 0, 'b', 0, 0, 0}},
        {REG_SZ, {}, {0, 0}},
        {REG_EXPAND_SZ, {'%', 0, 'x', 0, '%', 0}, {'%', 0, 'x', 0, '%', 0, 0, 0}},
        {REG_EXPAND_SZ, {'%', 0, 0, 0}, {'%', 0, 0, 0}},
        {REG_MULTI_SZ, {'a', 0, 0, 0, 0, 0}, {'a', 0, 0, 0, 0, 0}},
        {REG_MULTI_SZ, {'a', 0, 0, 0}, {'a', 0, 0, 0, 0, 0}},
        {REG_MULTI_SZ, {'a', 0}, {'a', 0, 0, 0, 0, 0}},
        {REG_BINARY, {'a', 0}, {'a', 0}},  // not a string: nothing is added
    };
    constexpr BYTE kUntouched = 0xCC;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.stored.size() << " bytes");
        ASSERT_EQ(Set(key, L"v", c.type, c.stored), ERROR_SUCCESS);
        const auto stored = static_cast<DWORD>(c.stored.size());
        DWORD size = 0;
        ASSERT_EQ(RegQueryValueExW(key, L"v", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(size, stored) << "size query";

        // Exactly the data size: the data and nothing after it.
        Bytes buffer(stored + 8, kUntouched);
        size = stored;
        ASSERT_EQ(RegQueryValueExW(key, L"v", nullptr, nullptr, buffer.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(size, stored);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + stored), c.stored);
        EXPECT_EQ(Bytes(buffer.begin() + stored, buffer.end()), Bytes(8, kUntouched)) << "wrote beyond the buffer";

        // One byte short.
        if (stored > 0) {
            size = stored - 1;
            EXPECT_EQ(RegQueryValueExW(key, L"v", nullptr, nullptr, buffer.data(), &size), ERROR_MORE_DATA);
            EXPECT_EQ(size, stored);
        }

        // Room for the terminators: written there, not counted.
        std::fill(buffer.begin(), buffer.end(), kUntouched);
        size = stored + 4;
        ASSERT_EQ(RegQueryValueExW(key, L"v", nullptr, nullptr, buffer.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(size, stored);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + c.terminated.size()), c.terminated);

        // Enumeration gives the same view.
        wchar_t name[8];
        DWORD nameSize = 8;
        std::fill(buffer.begin(), buffer.end(), kUntouched);
        size = stored;
        ASSERT_EQ(RegEnumValueW(key, 0, name, &nameSize, nullptr, nullptr, buffer.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(size, stored);
        EXPECT_EQ(Bytes(buffer.begin() + stored, buffer.end()), Bytes(8, kUntouched));
        DWORD longest = 0;
        ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   &longest, nullptr, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(longest, stored);
    }
    RegCloseKey(key);
}

// A path kept as a multi-string without terminators (length x 2 bytes) is
// read back into a zeroed buffer of 260 characters: 259 characters fit.
TEST_F(RegistryTest, AnUnterminatedPathOfTheBufferLengthLessOneFits)
{
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Paths");
    const std::wstring path = L"/" + std::wstring(258, L'p');
    Bytes stored;
    for (wchar_t c : path)
        stored.insert(stored.end(), {static_cast<BYTE>(c), 0});
    ASSERT_EQ(Set(key, L"0", REG_MULTI_SZ, stored), ERROR_SUCCESS);

    std::vector<std::uint16_t> buffer(260, 0);
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(buffer.size() * 2);
    ASSERT_EQ(RegQueryValueExW(key, L"0", nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_MULTI_SZ);
    EXPECT_EQ(size, 518u);
    EXPECT_EQ(buffer[258], 'p');
    EXPECT_EQ(buffer[259], 0);

    ASSERT_EQ(Set(key, L"1", REG_MULTI_SZ, Bytes(stored.size() + 4, 'q')), ERROR_SUCCESS);
    size = static_cast<DWORD>(buffer.size() * 2);
    EXPECT_EQ(RegQueryValueExW(key, L"1", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size),
              ERROR_MORE_DATA)
        << "a longer value is still too long";
    RegCloseKey(key);
}

TEST_F(RegistryTest, QueriesAnswerSizesTheWindowsWay)
{
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Sizes");
    ASSERT_EQ(Set(key, L"Data", REG_BINARY, Bytes(10, 1)), ERROR_SUCCESS);

    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"data", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(type, REG_BINARY);
    BYTE small[4];
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExW(key, L"Data", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExW(key, L"Data", nullptr, nullptr, small, nullptr), ERROR_INVALID_PARAMETER);

    HKEY missing = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Nowhere", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);
    RegCloseKey(key);
}

TEST_F(RegistryTest, NamesIgnoreCaseButKeepTheirCaseAndPlace)
{
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Zvk Systems\\Pixory");
    HKEY same = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\zvk systems\\PIXORY", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &same, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));

    ASSERT_EQ(Set(key, L"First", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, L"Second", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(Set(same, L"FIRST", REG_DWORD, {3, 0, 0, 0}), ERROR_SUCCESS);
    EXPECT_EQ(Read(key, L"first"), (Bytes{3, 0, 0, 0}));

    wchar_t name[32];
    DWORD size = 32;
    ASSERT_EQ(RegEnumValueW(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name, size), L"First");

    HKEY software = Create(HKEY_CURRENT_USER, L"software");
    EXPECT_EQ(SubKeys(software), std::vector<std::wstring>{L"Zvk Systems"});
    RegCloseKey(software);
    RegCloseKey(same);
    RegCloseKey(key);
}

TEST_F(RegistryTest, EnumerationIsStableAndBounded)
{
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Enum");
    for (const wchar_t* name : {L"delta", L"Alpha", L"charlie", L"Bravo"})
        RegCloseKey(Create(key, name));
    for (const wchar_t* name : {L"z", L"a", L"m"})
        ASSERT_EQ(Set(key, name, REG_BINARY, {1}), ERROR_SUCCESS);

    EXPECT_EQ(SubKeys(key), (std::vector<std::wstring>{L"Alpha", L"Bravo", L"charlie", L"delta"}));
    std::vector<std::wstring> values;
    wchar_t name[8];
    DWORD size;
    for (DWORD i = 0; size = 8, RegEnumValueW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) == 0; ++i)
        values.emplace_back(name, size);
    EXPECT_EQ(values, (std::vector<std::wstring>{L"z", L"a", L"m"}));

    size = 8;
    EXPECT_EQ(RegEnumKeyExW(key, 4, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    size = 5;  // "Alpha" needs 6 with its terminator
    EXPECT_EQ(RegEnumKeyExW(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    DWORD subKeys = 0, maxSubKey = 0, count = 0, maxName = 0, maxData = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &count, &maxName,
                               &maxData, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 4u);
    EXPECT_EQ(maxSubKey, 7u);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(maxName, 1u);
    EXPECT_GE(maxData, 1u);
    RegCloseKey(key);
}

// A write of this process between two steps, through any handle, gives the
// positions a fresh enumeration would give. Another connection's writes
// show from the next pass on, and ones that extend the list already at the
// end of the running pass.
TEST_F(RegistryTest, EnumerationFollowsWritesMadeBetweenSteps)
{
    auto valueAt = [](HKEY key, DWORD index) {
        wchar_t name[16];
        DWORD size = 16;
        LONG result = RegEnumValueW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        return result == ERROR_SUCCESS ? std::wstring(name, size) : L"#" + std::to_wstring(result);
    };
    auto keyAt = [](HKEY key, DWORD index) {
        wchar_t name[16];
        DWORD size = 16;
        LONG result = RegEnumKeyExW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        return result == ERROR_SUCCESS ? std::wstring(name, size) : L"#" + std::to_wstring(result);
    };
    const std::wstring noMore = L"#" + std::to_wstring(ERROR_NO_MORE_ITEMS);

    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Steps");
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) {
        ASSERT_EQ(Set(key, name, REG_BINARY, {1}), ERROR_SUCCESS);
        RegCloseKey(Create(key, name));
    }
    HKEY other = Create(HKEY_CURRENT_USER, L"Software\\Steps");
    EXPECT_EQ(valueAt(key, 0), L"a");
    ASSERT_EQ(RegDeleteValueW(other, L"a"), ERROR_SUCCESS);
    EXPECT_EQ(valueAt(key, 0), L"b");
    EXPECT_EQ(valueAt(key, 1), L"c");
    ASSERT_EQ(Set(other, L"e", REG_BINARY, {1}), ERROR_SUCCESS);
    EXPECT_EQ(valueAt(key, 2), L"d");
    EXPECT_EQ(valueAt(key, 3), L"e");
    EXPECT_EQ(valueAt(key, 4), noMore);
    EXPECT_EQ(valueAt(key, 1), L"c") << "going back";

    EXPECT_EQ(keyAt(key, 0), L"a");
    EXPECT_EQ(keyAt(key, 1), L"b");
    ASSERT_EQ(RegDeleteKeyW(other, L"a"), ERROR_SUCCESS);
    EXPECT_EQ(keyAt(key, 1), L"c");
    EXPECT_EQ(keyAt(key, 2), L"d");
    EXPECT_EQ(keyAt(key, 3), noMore);
    RegCloseKey(other);
    RegCloseKey(key);

    // Another connection: the machine hive read through a read-only
    // connection while a writable one changes it.
    HKEY writable = Create(HKEY_LOCAL_MACHINE, L"Software\\Steps");
    for (const wchar_t* name : {L"a", L"b", L"c"})
        ASSERT_EQ(Set(writable, name, REG_BINARY, {1}), ERROR_SUCCESS);
    HKEY reader = nullptr;
    {
        testing_support::ScopedEnv readOnly("PIXORY_MACHINE_REGISTRY_READONLY", "1");
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Steps", 0, KEY_READ, &reader), ERROR_SUCCESS);
    }
    EXPECT_EQ(valueAt(reader, 0), L"a");
    EXPECT_EQ(valueAt(reader, 1), L"b");
    EXPECT_EQ(valueAt(reader, 2), L"c");
    ASSERT_EQ(Set(writable, L"d", REG_BINARY, {1}), ERROR_SUCCESS);
    EXPECT_EQ(valueAt(reader, 3), L"d");
    ASSERT_EQ(RegDeleteValueW(writable, L"a"), ERROR_SUCCESS);
    EXPECT_EQ(valueAt(reader, 0), L"b") << "a new pass";
    EXPECT_EQ(valueAt(reader, 2), L"d");
    EXPECT_EQ(valueAt(reader, 3), noMore);
    RegCloseKey(reader);
    RegCloseKey(writable);
}

TEST_F(RegistryTest, KeysWithSubKeysAreDeletedOnlyAsATree)
{
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Tree\\Inner\\Deep");
    ASSERT_EQ(Set(key, L"v", REG_BINARY, {1}), ERROR_SUCCESS);
    HKEY tree = Create(HKEY_CURRENT_USER, L"Software\\Tree");

    EXPECT_EQ(RegDeleteKeyW(tree, L"Inner"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(tree, L"Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tree\\Inner"), ERROR_SUCCESS);
    EXPECT_TRUE(SubKeys(tree).empty());

    // The handle to the deleted key notices.
    EXPECT_EQ(RegQueryValueExW(key, L"v", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(Set(key, L"v", REG_BINARY, {1}), ERROR_KEY_DELETED);
    // Re-creating the path makes a new, empty key.
    HKEY again = Create(HKEY_CURRENT_USER, L"Software\\Tree\\Inner\\Deep");
    EXPECT_EQ(RegQueryValueExW(again, L"v", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);

    // A null sub-key empties the key itself but keeps it.
    ASSERT_EQ(Set(tree, L"w", REG_BINARY, {1}), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTreeW(tree, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(SubKeys(tree).empty());
    EXPECT_EQ(RegQueryValueExW(tree, L"w", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Set(tree, L"w", REG_BINARY, {1}), ERROR_SUCCESS);

    RegCloseKey(Create(tree, L"Leaf"));
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Tree\\Leaf"), ERROR_SUCCESS);
    EXPECT_TRUE(SubKeys(tree).empty());
    EXPECT_EQ(RegDeleteValueW(tree, L"w"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(tree, L"w"), ERROR_FILE_NOT_FOUND);
    for (HKEY k : {key, tree, again})
        RegCloseKey(k);
}

TEST_F(RegistryTest, AHandleToADeletedKeyNeverDeletesAKeyMadeAgainOnItsPath)
{
    HKEY stale = Create(HKEY_CURRENT_USER, L"Software\\Again\\Inner");
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Again"), ERROR_SUCCESS);
    HKEY remade = Create(HKEY_CURRENT_USER, L"Software\\Again\\Inner");
    RegCloseKey(Create(remade, L"Leaf"));
    RegCloseKey(Create(remade, L"Branch\\Twig"));
    ASSERT_EQ(Set(remade, L"v", REG_BINARY, {1}), ERROR_SUCCESS);

    // Every deletion through the old handle is refused: it names the deleted
    // key, not the one that now has its path.
    EXPECT_EQ(RegDeleteKeyW(stale, L"Leaf"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteTreeW(stale, L"Branch"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteTreeW(stale, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteValueW(stale, L"v"), ERROR_KEY_DELETED);

    EXPECT_EQ(SubKeys(remade), (std::vector<std::wstring>{L"Branch", L"Leaf"}));
    EXPECT_EQ(Read(remade, L"v"), Bytes{1});
    HKEY twig = nullptr;
    EXPECT_EQ(RegOpenKeyExW(remade, L"Branch\\Twig", 0, KEY_READ, &twig), ERROR_SUCCESS);
    for (HKEY k : {stale, remade, twig})
        RegCloseKey(k);
}

TEST_F(RegistryTest, StaleAndForeignHandlesAreRefused)
{
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Handles");
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    HKEY next = Create(HKEY_CURRENT_USER, L"Software\\Handles");
    EXPECT_NE(next, key);  // the slot is reused under a new generation
    EXPECT_EQ(Set(key, L"v", REG_BINARY, {1}), ERROR_INVALID_HANDLE);
    EXPECT_EQ(Set(nullptr, L"v", REG_BINARY, {1}), ERROR_INVALID_HANDLE);
    EXPECT_EQ(Set(reinterpret_cast<HKEY>(0x12345), L"v", REG_BINARY, {1}), ERROR_INVALID_HANDLE);
    EXPECT_EQ(Set(next, L"v", REG_BINARY, {1}), ERROR_SUCCESS);
    RegCloseKey(next);
}

TEST_F(RegistryTest, AccessRightsOfTheHandleAreEnforced)
{
    RegCloseKey(Create(HKEY_CURRENT_USER, L"Software\\Rights"));
    HKEY readOnly = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Rights", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    EXPECT_EQ(Set(readOnly, L"v", REG_BINARY, {1}), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(readOnly, L"v"), ERROR_ACCESS_DENIED);
    HKEY child = nullptr;
    EXPECT_EQ(RegCreateKeyExW(readOnly, L"Child", 0, nullptr, 0, KEY_READ, nullptr, &child, nullptr),
              ERROR_ACCESS_DENIED);
    RegCloseKey(readOnly);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\\\Rights", 0, KEY_READ, &child), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L".htm", 0, KEY_READ, &child), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, MachineHiveRefusesWritesWithoutRights)
{
    HKEY machine = Create(HKEY_LOCAL_MACHINE, L"Software\\Shared");
    ASSERT_EQ(Set(machine, L"v", REG_DWORD, {7, 0, 0, 0}), ERROR_SUCCESS);
    RegCloseKey(machine);

    testing_support::ScopedEnv readOnly("PIXORY_MACHINE_REGISTRY_READONLY", "1");
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Shared", 0, nullptr, 0, KEY_READ | KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\New", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(Set(HKEY_LOCAL_MACHINE, L"v", REG_DWORD, {1, 0, 0, 0}), ERROR_ACCESS_DENIED);
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(Read(key, L"v"), (Bytes{7, 0, 0, 0}));
    RegCloseKey(key);

    // A machine hive that does not exist reads as empty.
    testing_support::ScopedEnv elsewhere("PIXORY_MACHINE_REGISTRY", (m_machineFolder.Path() / "none.db").string());
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NarrowCallsConvertNamesAndStringsThroughTheAnsiCodePage)
{
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Narrow");
    const char text[] = "caf\xE9 \x80";  // é and the euro sign in Windows-1252
    ASSERT_EQ(RegSetValueExA(key, "Na\xEFve", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_SUCCESS);
    EXPECT_EQ(Read(key, L"Na\u00EFve"),
              (Bytes{'c', 0, 'a', 0, 'f', 0, 0xE9, 0, ' ', 0, 0xAC, 0x20, 0, 0}));
    BYTE back[16];
    DWORD size = sizeof back;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueExA(key, "NA\xCFVE", nullptr, &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(Bytes(back, back + size), Bytes(text, text + sizeof text));
    // Binary data passes untouched.
    ASSERT_EQ(RegSetValueExA(key, "bin", 0, REG_BINARY, reinterpret_cast<const BYTE*>(text), 3), ERROR_SUCCESS);
    EXPECT_EQ(Read(key, L"bin"), Bytes(text, text + 3));
    RegCloseKey(key);
}

TEST_F(RegistryTest, ChangeNotificationsFollowTheFilterAndTheSubtreeFlag)
{
    HKEY watched = Create(HKEY_CURRENT_USER, L"Software\\Watched");
    HKEY inner = Create(HKEY_CURRENT_USER, L"Software\\Watched\\Inner");
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    auto signalledAfter = [&](auto change, DWORD filter, BOOL subtree, DWORD waitMs) {
        EXPECT_EQ(RegNotifyChangeKeyValue(watched, subtree, filter, event, TRUE), ERROR_SUCCESS);
        change();
        bool signalled = WaitForSingleObject(event, waitMs) == WAIT_OBJECT_0;
        RegCloseKey(watched);  // drops a request that was not answered
        watched = Create(HKEY_CURRENT_USER, L"Software\\Watched");
        return signalled;
    };
    auto setOwn = [&] { Set(watched, L"v", REG_BINARY, {1}); };
    auto setInner = [&] { Set(inner, L"v", REG_BINARY, {1}); };
    auto addKey = [&] { RegCloseKey(Create(watched, L"Added")); };
    EXPECT_TRUE(signalledAfter(setOwn, REG_NOTIFY_CHANGE_LAST_SET, FALSE, 2000));
    EXPECT_FALSE(signalledAfter(setInner, REG_NOTIFY_CHANGE_LAST_SET, FALSE, 300));
    EXPECT_TRUE(signalledAfter(setInner, REG_NOTIFY_CHANGE_LAST_SET, TRUE, 2000));
    EXPECT_FALSE(signalledAfter(setOwn, REG_NOTIFY_CHANGE_NAME, TRUE, 300));
    EXPECT_TRUE(signalledAfter(addKey, REG_NOTIFY_CHANGE_NAME, FALSE, 2000));
    // A change made before the request is not reported.
    Set(watched, L"early", REG_BINARY, {1});
    EXPECT_FALSE(signalledAfter([] {}, REG_NOTIFY_CHANGE_LAST_SET, TRUE, 300));

    // Synchronous: returns once another thread changed the key.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Set(inner, L"w", REG_BINARY, {2});
    });
    EXPECT_EQ(RegNotifyChangeKeyValue(watched, TRUE, REG_NOTIFY_CHANGE_LAST_SET, nullptr, FALSE), ERROR_SUCCESS);
    writer.join();
    EXPECT_EQ(RegNotifyChangeKeyValue(watched, TRUE, REG_NOTIFY_CHANGE_LAST_SET, nullptr, TRUE),
              ERROR_INVALID_PARAMETER);
    CloseHandle(event);
    RegCloseKey(inner);
    RegCloseKey(watched);
}

pid_t SpawnChild(const std::string& job, int outputFd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    environment.emplace_back("PIXORY_REGISTRY_TEST_CHILD=" + job);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t child = 0;
    int result = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? child : -1;
}

TEST_F(RegistryTest, SeveralProcessesWriteOneHiveAtOnce)
{
    std::vector<pid_t> children;
    for (const char* job : {"writer1", "writer2", "writer3"})
        children.push_back(SpawnChild(job));
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Burst");
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(Set(key, (L"parent-" + std::to_wstring(i)).c_str(), REG_BINARY, BurstValueData(i)), ERROR_SUCCESS);
    for (pid_t child : children) {
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    DWORD count = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(count, 800u);
    EXPECT_EQ(Read(key, L"writer2-199"), BurstValueData(199));
    RegCloseKey(key);
}

// A hive this process may not write cannot be mended: its calls fail.
TEST_F(RegistryTest, AHiveFileThatIsNoDatabaseFailsCallsWithoutHarm)
{
    testing_support::ScopedEnv readOnly("PIXORY_MACHINE_REGISTRY_READONLY", "1");
    std::filesystem::path hive = m_machineFolder.Path() / "machine.db";
    { std::ofstream(hive) << std::string(4096, 'x'); }
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_BADDB);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_READ, &key), ERROR_BADDB);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(HKEY_LOCAL_MACHINE, L"v", nullptr, nullptr, nullptr, &size), ERROR_BADDB);
    EXPECT_TRUE(TakeRegistryRecoveryNotices().empty());
}

// A writable hive found damaged when it is first opened is set aside under a
// time-stamped name and its backup from the last clean exit takes its place,
// or it starts empty; the event log and the start-up hear of it once.
TEST_F(RegistryTest, ADamagedHiveIsSetAsideAndReplacedByItsBackup)
{
    namespace fs = std::filesystem;
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Kept");
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(Set(key, (L"v" + std::to_wstring(i)).c_str(), REG_BINARY, Bytes(512, static_cast<BYTE>(i))),
                  ERROR_SUCCESS);
    RegCloseKey(key);
    BackUpRegistryHives();  // as at a clean exit
    const fs::path backup = zvk::platform::ConfigHome() / "pixory" / "registry" / "user.db.bak";
    ASSERT_TRUE(fs::exists(backup));
    const auto backupSize = fs::file_size(backup);

    auto garbage = [](const fs::path& file, size_t size) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (size_t i = 0; i < size; ++i)
            out.put(static_cast<char>((i * 7919 + 13) % 251));
    };
    enum class Backup { Sound, None, Damaged };
    struct Case {
        const char* damage;
        Backup backup;
        std::function<void(const fs::path& hive)> make;
        bool recovered;  // false: the hive is sound and opens as it is
        bool keepsValues;
    } cases[] = {
        {"truncated", Backup::Sound, [&](const fs::path& hive) {
             fs::copy_file(backup, hive);
             fs::resize_file(hive, backupSize / 2);
         }, true, true},
        {"garbage", Backup::Sound, [&](const fs::path& hive) { garbage(hive, 8192); }, true, true},
        // Frames of a log that fail their checksums are ignored: the file
        // itself is sound and keeps everything it holds.
        {"garbage log", Backup::Sound, [&](const fs::path& hive) {
             fs::copy_file(backup, hive);
             garbage(fs::path(hive.string() + "-wal"), 40000);
         }, false, true},
        {"garbage, no backup", Backup::None, [&](const fs::path& hive) { garbage(hive, 8192); }, true, false},
        {"garbage, damaged backup", Backup::Damaged, [&](const fs::path& hive) { garbage(hive, 8192); }, true,
         false},
    };
    std::vector<zvk::platform::EventLogRecord> events;
    zvk::platform::SetEventLogHook([&events](const zvk::platform::EventLogRecord& record) { events.push_back(record); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        events.clear();
        // The next start of the program, on a copy of this user's folder.
        testing_support::ScopedTempDir config;
        testing_support::ScopedEnv configHome("XDG_CONFIG_HOME", config.Path().string());
        const fs::path folder = config.Path() / "pixory" / "registry";
        fs::create_directories(folder);
        const fs::path hive = folder / "user.db";
        if (c.backup != Backup::None)
            fs::copy_file(backup, folder / "user.db.bak");
        if (c.backup == Backup::Damaged)
            fs::resize_file(folder / "user.db.bak", backupSize / 3);
        c.make(hive);

        HKEY kept = nullptr;
        LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kept", 0, KEY_READ, &kept);
        if (c.keepsValues) {
            ASSERT_EQ(opened, ERROR_SUCCESS);
            EXPECT_EQ(Read(kept, L"v299"), Bytes(512, static_cast<BYTE>(299)));
            RegCloseKey(kept);
        } else {
            EXPECT_EQ(opened, ERROR_FILE_NOT_FOUND);
        }
        HKEY fresh = Create(HKEY_CURRENT_USER, L"Software\\After");
        EXPECT_EQ(Set(fresh, L"v", REG_BINARY, {1}), ERROR_SUCCESS) << "the hive takes writes";
        RegCloseKey(fresh);

        std::vector<RegistryRecoveryNotice> notices = TakeRegistryRecoveryNotices();
        if (!c.recovered) {
            EXPECT_TRUE(notices.empty());
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind,
                  c.keepsValues ? RegistryRecovery::RestoredFromBackup : RegistryRecovery::StartedEmpty);
        EXPECT_EQ(notices[0].hivePath, hive.string());
        EXPECT_EQ(notices[0].setAsidePath.rfind(hive.string() + ".damaged-", 0), 0u) << notices[0].setAsidePath;
        EXPECT_TRUE(fs::exists(notices[0].setAsidePath)) << "the damaged file is kept for a person to look at";
        EXPECT_TRUE(TakeRegistryRecoveryNotices().empty()) << "told once";
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, EVENTLOG_WARNING_TYPE);
    }
    zvk::platform::SetEventLogHook(nullptr);
}

// Names are kept as UTF-8: one with a lone surrogate (or beyond U+10FFFF)
// would become U+FFFD, and two different names one value.
TEST_F(RegistryTest, NamesThatAreNotUnicodeTextAreRefused)
{
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Names");
    const std::wstring high = std::wstring(L"a") + static_cast<wchar_t>(0xD800);
    const std::wstring low = std::wstring(L"a") + static_cast<wchar_t>(0xDC00);
    const std::wstring beyond = std::wstring(L"a") + static_cast<wchar_t>(0x110000);
    for (const std::wstring& name : {high, low, beyond}) {
        EXPECT_EQ(Set(key, name.c_str(), REG_BINARY, {1}), ERROR_INVALID_PARAMETER);
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, &size), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(RegDeleteValueW(key, name.c_str()), ERROR_INVALID_PARAMETER);
        HKEY sub = nullptr;
        EXPECT_EQ(RegCreateKeyExW(key, (L"Sub\\" + name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                                  nullptr),
                  ERROR_INVALID_PARAMETER);
        EXPECT_EQ(RegOpenKeyExW(key, name.c_str(), 0, KEY_READ, &sub), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(RegDeleteKeyW(key, name.c_str()), ERROR_INVALID_PARAMETER);
    }
    DWORD count = 0, subKeys = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &count, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(subKeys, 0u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AKilledWriterLeavesEveryCommittedValueIntact)
{
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    ::fcntl(output[0], F_SETFD, FD_CLOEXEC);
    pid_t child = SpawnChild("burst", output[1]);
    ASSERT_GT(child, 0);
    ::close(output[1]);

    // Kill it in the middle of its burst, once a good number of writes landed.
    std::string reported;
    char buffer[4096];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int lines = 0;
    while (lines < 300 && std::chrono::steady_clock::now() < deadline) {
        ssize_t got = ::read(output[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        reported.append(buffer, got);
        lines = static_cast<int>(std::count(reported.begin(), reported.end(), '\n'));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (true) {
        ssize_t got = ::read(output[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        reported.append(buffer, got);
    }
    ::close(output[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    int committed = static_cast<int>(std::count(reported.begin(), reported.end(), '\n'));
    ASSERT_GE(committed, 300);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Burst", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD count = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    // Every reported write is there; at most one more made it before the kill.
    EXPECT_GE(count, static_cast<DWORD>(committed));
    EXPECT_LE(count, static_cast<DWORD>(committed + 1));
    for (int i = 0; i < static_cast<int>(count); ++i)
        ASSERT_EQ(Read(key, BurstValueName(i).c_str()), BurstValueData(i)) << i;
    // And the hive still takes writes.
    HKEY writable = Create(HKEY_CURRENT_USER, L"Software\\Burst");
    EXPECT_EQ(Set(writable, L"after", REG_BINARY, {1}), ERROR_SUCCESS);
    RegCloseKey(writable);
    RegCloseKey(key);
}

}  // namespace
