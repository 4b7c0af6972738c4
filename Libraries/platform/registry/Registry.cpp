#include "platform/registry/Registry.h"

#include "platform/CodePages.h"
#include "platform/registry/RegistryKeyTable.h"
#include "platform/registry/RegistryText.h"
#include "platform/registry/RegistryWatcher.h"

#include <algorithm>
#include <cstring>

using namespace registry_detail;

namespace {

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Splits "a\b\c" into its names. A trailing backslash is allowed; an empty
// name elsewhere is a bad path.
LONG SplitPath(const wchar_t* subKey, std::vector<std::wstring>& components)
{
    components.clear();
    if (!subKey || !*subKey)
        return ERROR_SUCCESS;
    std::wstring_view rest(subKey);
    while (!rest.empty()) {
        size_t slash = rest.find(L'\\');
        std::wstring_view name = rest.substr(0, slash);
        if (name.empty())
            return ERROR_BAD_PATHNAME;
        // The store keeps names as UTF-8: a lone surrogate would become
        // U+FFFD and two different names one key.
        if (!IsUnicodeText(name))
            return ERROR_INVALID_PARAMETER;
        components.emplace_back(name);
        if (slash == std::wstring_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return ERROR_SUCCESS;
}

std::string JoinPath(std::string path, const std::vector<std::wstring>& components)
{
    for (const std::wstring& component : components) {
        if (!path.empty())
            path += '\\';
        path += FoldName(component);
    }
    return path;
}

// The zero bytes a string value lacks of its terminators, counted in units
// of unitSize bytes: what completes a cut-off last unit, the final zero
// character, and for a multi-string the empty string that closes the list.
size_t MissingTerminatorBytes(DWORD type, const BYTE* data, size_t size, size_t unitSize)
{
    if (!IsStringType(type))
        return 0;
    const size_t partial = (unitSize - size % unitSize) % unitSize;
    const size_t units = (size + partial) / unitSize;
    auto isZero = [&](size_t unit) {
        for (size_t b = unit * unitSize; b < (unit + 1) * unitSize && b < size; ++b) {
            if (data[b] != 0)
                return false;
        }
        return true;
    };
    size_t added = (units == 0 || !isZero(units - 1)) ? 1 : 0;
    const size_t total = units + added;
    if (type == REG_MULTI_SZ && total > 1 && total - 2 < units && !isZero(total - 2))
        ++added;
    return partial + added * unitSize;
}

// Hands out data the Windows way: the size is always that of the stored
// data; a size query without a buffer succeeds, a buffer that is too small
// gives ERROR_MORE_DATA with the size needed. A string value stored without
// its terminators gets them after the data, uncounted, as far as the
// caller's buffer has room, so that a reader who left room reads text.
LONG CopyOut(const BYTE* data, size_t dataSize, size_t missingTerminator, BYTE* buffer, DWORD* size)
{
    if (!size)
        return buffer ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    auto needed = static_cast<DWORD>(dataSize);
    if (!buffer) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (needed)
        std::memcpy(buffer, data, needed);
    std::memset(buffer + needed, 0, std::min<size_t>(missingTerminator, *size - needed));
    *size = needed;
    return ERROR_SUCCESS;
}

LONG CopyStoredOut(const StoredValue& value, BYTE* buffer, DWORD* size)
{
    const size_t missing = MissingTerminatorBytes(value.type, value.data.data(), value.data.size(), 2);
    return CopyOut(value.data.data(), value.data.size(), missing, buffer, size);
}

LONG CopyName(const std::wstring& name, wchar_t* buffer, DWORD* size)
{
    if (!buffer || !size)
        return ERROR_INVALID_PARAMETER;
    if (*size <= name.size())
        return ERROR_MORE_DATA;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = L'\0';
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// A value not found may be a key that another handle deleted.
LONG NotFoundOrDeleted(const OpenKey& key, LONG error)
{
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_ITEMS)
        return error;
    return key.hive->CheckKey(key.id) == ERROR_KEY_DELETED ? ERROR_KEY_DELETED : error;
}

std::vector<BYTE> AnsiStringToStored(const BYTE* data, DWORD size)
{
    std::string bytes = WideToUtf16LE(AnsiToWide(std::string_view(reinterpret_cast<const char*>(data), size)));
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

std::vector<BYTE> StoredStringToAnsi(const std::vector<BYTE>& data)
{
    std::string ansi = WideToAnsi(Utf16LEToWide(data.data(), data.size()));
    return std::vector<BYTE>(ansi.begin(), ansi.end());
}

LONG OpenOrCreate(HKEY parentHandle, const wchar_t* subKey, REGSAM access, bool create, PHKEY result,
                  DWORD* disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey parent;
    LONG error = ResolveKey(parentHandle, parent);
    if (error != ERROR_SUCCESS)
        return error;
    std::vector<std::wstring> components;
    if ((error = SplitPath(subKey, components)) != ERROR_SUCCESS)
        return error;
    std::string path = JoinPath(parent.path, components);
    if ((error = parent.hive->CheckKey(parent.id)) != ERROR_SUCCESS)
        return error;

    OpenKey key = parent;
    key.path = path;
    key.access = access;
    error = parent.hive->FindKey(path, key.id);
    bool created = false;
    if (error == ERROR_FILE_NOT_FOUND && create) {
        if (!parent.hive->Writable() || !(parent.access & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        std::string createdPath;
        error = parent.hive->CreateKey(parent.id, parent.path, components, key.id, createdPath, created);
        if (error == ERROR_SUCCESS)
            parent.watcher->Poke();
    }
    if (error != ERROR_SUCCESS)
        return error;
    if ((access & kWriteRights) && !parent.hive->Writable())
        return ERROR_ACCESS_DENIED;
    *result = AddKey(key);
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

// After a change to the hive: a success wakes the key's watchers.
LONG Changed(const OpenKey& key, LONG error)
{
    if (error != ERROR_SUCCESS)
        return NotFoundOrDeleted(key, error);
    key.watcher->Poke();
    return ERROR_SUCCESS;
}

LONG ResolveWithAccess(HKEY handle, REGSAM needed, OpenKey& key)
{
    LONG error = ResolveKey(handle, key);
    if (error != ERROR_SUCCESS)
        return error;
    return (key.access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

std::wstring NameOrEmpty(const wchar_t* name) { return name ? std::wstring(name) : std::wstring(); }

LONG SetStored(HKEY handle, const std::wstring& name, DWORD type, const BYTE* data, size_t size)
{
    if (!IsUnicodeText(name))
        return ERROR_INVALID_PARAMETER;
    OpenKey key;
    LONG error = ResolveWithAccess(handle, KEY_SET_VALUE, key);
    if (error != ERROR_SUCCESS)
        return error;
    return Changed(key, key.hive->SetValue(key.id, key.path, name, type, data, size));
}

LONG QueryStored(HKEY handle, const std::wstring& name, StoredValue& value)
{
    if (!IsUnicodeText(name))
        return ERROR_INVALID_PARAMETER;
    OpenKey key;
    LONG error = ResolveWithAccess(handle, KEY_QUERY_VALUE, key);
    if (error != ERROR_SUCCESS)
        return error;
    error = key.hive->QueryValue(key.id, name, value);
    return error == ERROR_SUCCESS ? error : NotFoundOrDeleted(key, error);
}

}  // namespace

LSTATUS RegCreateKeyExW(HKEY key, const wchar_t* subKey, DWORD /*reserved*/, wchar_t* /*keyClass*/,
                        DWORD /*options*/, REGSAM access, void* /*securityAttributes*/, PHKEY result,
                        DWORD* disposition)
{
    return OpenOrCreate(key, subKey, access, true, result, disposition);
}

LSTATUS RegOpenKeyExW(HKEY key, const wchar_t* subKey, DWORD /*options*/, REGSAM access, PHKEY result)
{
    return OpenOrCreate(key, subKey, access, false, result, nullptr);
}

LSTATUS RegCloseKey(HKEY key)
{
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT)
        return ERROR_SUCCESS;
    OpenKey open;
    if (ResolveKey(key, open) != ERROR_SUCCESS || !RemoveKey(key))
        return ERROR_INVALID_HANDLE;
    open.watcher->Cancel(key);
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, const wchar_t* valueName, DWORD* /*reserved*/, DWORD* type, BYTE* data,
                         DWORD* dataSize)
{
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    StoredValue value;
    LONG error = QueryStored(key, NameOrEmpty(valueName), value);
    if (error != ERROR_SUCCESS)
        return error;
    if (type)
        *type = value.type;
    return CopyStoredOut(value, data, dataSize);
}

LSTATUS RegQueryValueExA(HKEY key, const char* valueName, DWORD* /*reserved*/, DWORD* type, BYTE* data,
                         DWORD* dataSize)
{
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    StoredValue value;
    LONG error = QueryStored(key, valueName ? AnsiToWide(valueName) : std::wstring(), value);
    if (error != ERROR_SUCCESS)
        return error;
    if (type)
        *type = value.type;
    if (!IsStringType(value.type))
        return CopyStoredOut(value, data, dataSize);
    std::vector<BYTE> ansi = StoredStringToAnsi(value.data);
    return CopyOut(ansi.data(), ansi.size(), MissingTerminatorBytes(value.type, ansi.data(), ansi.size(), 1), data,
                   dataSize);
}

LSTATUS RegSetValueExW(HKEY key, const wchar_t* valueName, DWORD /*reserved*/, DWORD type, const BYTE* data,
                       DWORD dataSize)
{
    if (!data && dataSize)
        return ERROR_INVALID_PARAMETER;
    return SetStored(key, NameOrEmpty(valueName), type, data, dataSize);
}

LSTATUS RegSetValueExA(HKEY key, const char* valueName, DWORD /*reserved*/, DWORD type, const BYTE* data,
                       DWORD dataSize)
{
    if (!data && dataSize)
        return ERROR_INVALID_PARAMETER;
    std::wstring name = valueName ? AnsiToWide(valueName) : std::wstring();
    if (!IsStringType(type))
        return SetStored(key, name, type, data, dataSize);
    std::vector<BYTE> stored = AnsiStringToStored(data, dataSize);
    return SetStored(key, name, type, stored.data(), stored.size());
}

LSTATUS RegDeleteValueW(HKEY key, const wchar_t* valueName)
{
    if (!IsUnicodeText(NameOrEmpty(valueName)))
        return ERROR_INVALID_PARAMETER;
    OpenKey open;
    LONG error = ResolveWithAccess(key, KEY_SET_VALUE, open);
    if (error != ERROR_SUCCESS)
        return error;
    return Changed(open, open.hive->DeleteValue(open.id, open.path, NameOrEmpty(valueName)));
}

LSTATUS RegDeleteKeyW(HKEY key, const wchar_t* subKey)
{
    OpenKey open;
    LONG error = ResolveKey(key, open);
    if (error != ERROR_SUCCESS)
        return error;
    std::vector<std::wstring> components;
    if ((error = SplitPath(subKey, components)) != ERROR_SUCCESS)
        return error;
    if (components.empty())
        return ERROR_INVALID_PARAMETER;
    if (!open.hive->Writable())
        return ERROR_ACCESS_DENIED;
    std::wstring leaf = components.back();
    components.pop_back();
    std::string parentPath = JoinPath(open.path, components);
    KeyId parent = 0;
    if ((error = open.hive->FindKey(parentPath, parent)) != ERROR_SUCCESS)
        return NotFoundOrDeleted(open, error);
    return Changed(open, open.hive->DeleteLeafKey(open.id, parent, parentPath, leaf));
}

LSTATUS RegDeleteTreeW(HKEY key, const wchar_t* subKey)
{
    OpenKey open;
    LONG error = ResolveKey(key, open);
    if (error != ERROR_SUCCESS)
        return error;
    std::vector<std::wstring> components;
    if ((error = SplitPath(subKey, components)) != ERROR_SUCCESS)
        return error;
    if (!open.hive->Writable())
        return ERROR_ACCESS_DENIED;
    return Changed(open, open.hive->DeleteTree(open.id, JoinPath(open.path, components), components.empty()));
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD* /*reserved*/,
                      wchar_t* keyClass, DWORD* classSize, void* /*lastWriteTime*/)
{
    if (!name || !nameSize)
        return ERROR_INVALID_PARAMETER;
    OpenKey open;
    LONG error = ResolveWithAccess(key, KEY_ENUMERATE_SUB_KEYS, open);
    if (error != ERROR_SUCCESS)
        return error;
    std::wstring found;
    if ((error = open.hive->EnumKey(open.id, index, found)) != ERROR_SUCCESS)
        return NotFoundOrDeleted(open, error);
    if (keyClass && classSize && *classSize > 0)
        keyClass[0] = L'\0';
    if (classSize)
        *classSize = 0;
    return CopyName(found, name, nameSize);
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, wchar_t* valueName, DWORD* valueNameSize, DWORD* /*reserved*/,
                      DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (!valueName || !valueNameSize || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    OpenKey open;
    LONG error = ResolveWithAccess(key, KEY_QUERY_VALUE, open);
    if (error != ERROR_SUCCESS)
        return error;
    struct Output {
        wchar_t* name;
        DWORD* nameSize;
        DWORD* type;
        BYTE* data;
        DWORD* dataSize;
    } out{valueName, valueNameSize, type, data, dataSize};
    error = open.hive->EnumValue(open.id, index, [&out](const StoredValue& value) -> LONG {
        LONG copied = CopyName(value.name, out.name, out.nameSize);
        if (copied != ERROR_SUCCESS)
            return copied;
        if (out.type)
            *out.type = value.type;
        return CopyStoredOut(value, out.data, out.dataSize);
    });
    return error == ERROR_NO_MORE_ITEMS ? NotFoundOrDeleted(open, error) : error;
}

LSTATUS RegQueryInfoKeyW(HKEY key, wchar_t* keyClass, DWORD* classSize, DWORD* /*reserved*/,
                         DWORD* subKeyCount, DWORD* maxSubKeyLength, DWORD* maxClassLength,
                         DWORD* valueCount, DWORD* maxValueNameLength, DWORD* maxValueLength,
                         DWORD* securityDescriptorSize, void* /*lastWriteTime*/)
{
    OpenKey open;
    LONG error = ResolveWithAccess(key, KEY_QUERY_VALUE, open);
    if (error != ERROR_SUCCESS)
        return error;
    if ((error = open.hive->CheckKey(open.id)) != ERROR_SUCCESS)
        return error;
    KeyInfo info;
    if ((error = open.hive->QueryInfo(open.id, info)) != ERROR_SUCCESS)
        return error;
    if (keyClass && classSize && *classSize > 0)
        keyClass[0] = L'\0';
    auto put = [](DWORD* out, DWORD value) {
        if (out)
            *out = value;
    };
    put(classSize, 0);
    put(subKeyCount, info.subKeyCount);
    put(maxSubKeyLength, info.maxSubKeyLength);
    put(maxClassLength, 0);
    put(valueCount, info.valueCount);
    put(maxValueNameLength, info.maxValueNameLength);
    put(maxValueLength, info.maxValueLength);
    put(securityDescriptorSize, 0);
    return ERROR_SUCCESS;
}
