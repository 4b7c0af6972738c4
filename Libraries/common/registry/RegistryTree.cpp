#include "common/registry/RegistryTree.h"

#include "platform/registry/RegistryText.h"

#include <string>
#include <vector>

namespace {

constexpr DWORD kKeyNameChars = 256;
// Value names of up to 260 characters are copied; a longer one ends the copy.
constexpr DWORD kCopiedValueNameChars = 261;

struct ValueCopy {
    std::wstring name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

LONG ListSubKeys(HKEY key, std::vector<std::wstring>& names)
{
    wchar_t name[kKeyNameChars];
    for (DWORD index = 0;; ++index) {
        DWORD size = kKeyNameChars;
        LONG result = RegEnumKeyExW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (result != ERROR_SUCCESS)
            return result;
        names.emplace_back(name, size);
    }
}

LONG ListValues(HKEY key, std::vector<ValueCopy>& values)
{
    wchar_t name[kCopiedValueNameChars];
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = kCopiedValueNameChars;
        DWORD dataSize = 0;
        ValueCopy value;
        LONG result = RegEnumValueW(key, index, name, &nameSize, nullptr, &value.type, nullptr, &dataSize);
        if (result == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (result != ERROR_SUCCESS)
            return result;
        value.name.assign(name, nameSize);
        value.data.resize(dataSize);
        result = RegQueryValueExW(key, value.name.c_str(), nullptr, nullptr, value.data.data(), &dataSize);
        if (result != ERROR_SUCCESS)
            return result;
        value.data.resize(dataSize);
        values.push_back(std::move(value));
    }
}

// True when the sub-key's name, over its own length, is the beginning of the
// destination's name, compared without regard to case. The names are folded
// as the registry folds them, whatever the process's locale: a destination
// the registry takes for an existing sub-key in another case must be
// skipped, or the copy would descend into itself without end.
bool IsDestinationPrefix(const std::wstring& subKey, const wchar_t* destinationName)
{
    // The fold maps character to character, and no UTF-8 sequence is the
    // beginning of another, so a prefix of the folded bytes is a prefix of
    // the folded characters.
    const std::string folded = registry_detail::FoldName(subKey);
    const std::string destination = registry_detail::FoldName(destinationName ? destinationName : L"");
    return folded.size() <= destination.size() && destination.compare(0, folded.size(), folded) == 0;
}

LONG CopyInto(HKEY source, HKEY destination, bool sourceIsParent, const wchar_t* destinationName)
{
    // The source is listed before anything is written, so a destination
    // created inside the source is never copied into itself.
    std::vector<ValueCopy> values;
    std::vector<std::wstring> subKeys;
    LONG result = ListValues(source, values);
    if (result == ERROR_SUCCESS)
        result = ListSubKeys(source, subKeys);
    if (result != ERROR_SUCCESS)
        return result;
    for (const ValueCopy& value : values) {
        result = RegSetValueExW(destination, value.name.c_str(), 0, value.type, value.data.data(),
                                static_cast<DWORD>(value.data.size()));
        if (result != ERROR_SUCCESS)
            return result;
    }
    for (const std::wstring& name : subKeys) {
        if (sourceIsParent && IsDestinationPrefix(name, destinationName))
            continue;
        HKEY child = nullptr;
        result = RegOpenKeyExW(source, name.c_str(), 0, KEY_READ, &child);
        if (result != ERROR_SUCCESS)
            return result;
        result = CopyRegistryTree(child, destination, name.c_str());
        RegCloseKey(child);
        if (result != ERROR_SUCCESS)
            return result;
    }
    return ERROR_SUCCESS;
}

}  // namespace

LONG DeleteRegistryTree(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    LONG result = RegOpenKeyExW(root, path, 0, KEY_READ, &key);
    if (result != ERROR_SUCCESS)
        return result;
    std::vector<std::wstring> subKeys;
    ListSubKeys(key, subKeys);
    for (const std::wstring& name : subKeys)
        DeleteRegistryTree(key, name.c_str());
    RegCloseKey(key);
    return RegDeleteKeyW(root, path);
}

LONG CopyRegistryTree(HKEY source, HKEY destinationParent, const wchar_t* destinationName)
{
    HKEY destination = nullptr;
    LONG result = RegCreateKeyExW(destinationParent, destinationName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &destination, nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    result = CopyInto(source, destination, source == destinationParent, destinationName);
    RegCloseKey(destination);
    return result;
}
