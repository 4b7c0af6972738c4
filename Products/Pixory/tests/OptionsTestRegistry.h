#pragma once
// A private registry for option-group tests: the per-user hive, the machine
// hive and the user folders all lie in temporary folders.
#include "platform/registry/Registry.h"
#include "testing/ScopedTempDir.h"

#include <string>
#include <vector>

namespace options_test {

inline const wchar_t kProductKey[] = L"Software\\Zvk Systems\\Pixory Keystone\\100";

struct StoredValue {
    bool present = false;
    DWORD type = 0;
    std::vector<BYTE> bytes;
};

class OptionsTestRegistry {
public:
    OptionsTestRegistry();

    const testing_support::ScopedUserHome& Home() const { return m_home; }

    static bool KeyExists(HKEY root, const wchar_t* path);
    static StoredValue Read(HKEY root, const wchar_t* path, const wchar_t* name);
    static StoredValue Read(const wchar_t* name) { return Read(HKEY_CURRENT_USER, kProductKey, name); }
    static void Write(HKEY root, const wchar_t* path, const wchar_t* name, DWORD type, const std::vector<BYTE>& bytes);
    static void WriteDword(const wchar_t* name, DWORD value, const wchar_t* path = kProductKey);
    static void WriteString(const wchar_t* name, const std::wstring& text, const wchar_t* path = kProductKey);
    // How many values the key holds; 0 when it does not exist.
    static DWORD ValueCount(HKEY root, const wchar_t* path);

    static std::vector<BYTE> DwordBytes(DWORD value);
    static std::vector<BYTE> StringBytes(const std::wstring& text);
    static std::vector<BYTE> StringListBytes(const std::vector<std::wstring>& list);

private:
    testing_support::ScopedUserHome m_home;
    testing_support::ScopedTempDir m_machineFolder;
    testing_support::ScopedEnv m_machinePath;
    testing_support::ScopedEnv m_machineRights;
};

}  // namespace options_test
