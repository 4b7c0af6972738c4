#include "commonui/shell/ItemIdList.h"

#include "platform/CodePages.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <vector>

namespace {

constexpr size_t kMaxPath = 260;
constexpr size_t kItemHeader = 4; // count and kind

const BYTE* Bytes(LPCITEMIDLIST list) { return reinterpret_cast<const BYTE*>(list); }

USHORT ReadCount(const BYTE* at)
{
    USHORT count = 0;
    std::memcpy(&count, at, sizeof count);
    return count;
}

LPITEMIDLIST Allocate(size_t bytes)
{
    void* memory = std::calloc(1, bytes < 2 ? 2 : bytes);
    return static_cast<LPITEMIDLIST>(memory);
}

struct Item {
    WORD kind;
    std::wstring text;
};

// The items of a well-formed list; false for one that is cut or malformed.
bool ReadItems(LPCITEMIDLIST list, std::vector<Item>& items)
{
    const UINT size = GetPidlSize(list);
    if (size == 0)
        return false;
    const BYTE* at = Bytes(list);
    for (USHORT count = ReadCount(at); count != 0; at += count, count = ReadCount(at)) {
        if (count < kItemHeader || (count - kItemHeader) % 2 != 0)
            return false;
        Item item{};
        std::memcpy(&item.kind, at + 2, sizeof item.kind);
        std::u16string units((count - kItemHeader) / 2, u'\0');
        std::memcpy(units.data(), at + kItemHeader, count - kItemHeader);
        item.text = Utf16ToWide(units);
        items.push_back(std::move(item));
    }
    return true;
}

LPITEMIDLIST Build(const std::vector<Item>& items)
{
    std::vector<BYTE> bytes;
    for (const Item& item : items) {
        const std::u16string units = WideToUtf16(item.text);
        const size_t count = kItemHeader + units.size() * 2;
        if (count > 0xFFFF)
            return nullptr;
        const USHORT cb = static_cast<USHORT>(count);
        const size_t at = bytes.size();
        bytes.resize(at + count);
        std::memcpy(bytes.data() + at, &cb, 2);
        std::memcpy(bytes.data() + at + 2, &item.kind, 2);
        std::memcpy(bytes.data() + at + kItemHeader, units.data(), units.size() * 2);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    LPITEMIDLIST list = Allocate(bytes.size());
    if (list)
        std::memcpy(list, bytes.data(), bytes.size());
    return list;
}

bool IsVirtualToken(const std::wstring& text) { return text.size() > 3 && text.compare(0, 3, L"::{") == 0; }

} // namespace

size_t ValidatedPidlSize(const BYTE* data, size_t size)
{
    if (!data)
        return 0;
    size_t offset = 0;
    while (offset + 2 <= size) {
        const size_t count = ReadCount(data + offset);
        if (count == 0)
            return offset + 2 == size ? offset + 2 : 0;
        if (count < 2 || count > size - offset)
            return 0;
        offset += count;
    }
    return 0;
}

UINT GetPidlSize(LPCITEMIDLIST list, UINT limit)
{
    if (!list)
        return 0;
    const BYTE* at = Bytes(list);
    UINT total = 0;
    for (USHORT count = ReadCount(at); count != 0; count = ReadCount(at)) {
        total += count;
        if (total > limit)
            return 0;
        at += count;
    }
    return total + 2;
}

LPITEMIDLIST ClonePidl(LPCITEMIDLIST list)
{
    const UINT size = GetPidlSize(list);
    if (size == 0)
        return nullptr;
    LPITEMIDLIST copy = Allocate(size);
    if (copy)
        std::memcpy(copy, list, size);
    return copy;
}

LPITEMIDLIST CombinePidls(LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    if (!first && !second)
        return nullptr;
    const UINT firstWhole = first ? GetPidlSize(first) : 0;
    const UINT secondWhole = second ? GetPidlSize(second) : 0;
    // A list that runs on without its terminator has no size to copy.
    if ((first && firstWhole == 0) || (second && secondWhole == 0))
        return nullptr;
    const UINT firstSize = first ? firstWhole - 2 : 0;
    const UINT secondSize = second ? secondWhole : 2;
    LPITEMIDLIST combined = Allocate(size_t{firstSize} + secondSize);
    if (!combined)
        return nullptr;
    if (first)
        std::memcpy(combined, first, firstSize);
    if (second)
        std::memcpy(reinterpret_cast<BYTE*>(combined) + firstSize, second, secondSize);
    return combined;
}

LPITEMIDLIST SplitLastPidlItem(LPCITEMIDLIST list, LPITEMIDLIST* last)
{
    if (last)
        *last = nullptr;
    const UINT size = GetPidlSize(list);
    if (size == 0)
        return nullptr;
    // Find where the last item starts.
    const BYTE* at = Bytes(list);
    UINT lastOffset = 0;
    UINT offset = 0;
    for (USHORT count = ReadCount(at); count != 0; count = ReadCount(at + offset)) {
        lastOffset = offset;
        offset += count;
    }
    if (last && offset > 0) {
        const UINT lastSize = offset - lastOffset;
        *last = Allocate(lastSize + 2);
        if (*last)
            std::memcpy(*last, at + lastOffset, lastSize);
    }
    LPITEMIDLIST parent = Allocate(lastOffset + 2);
    if (parent)
        std::memcpy(parent, at, lastOffset);
    return parent;
}

void ShellFree(void* memory) { std::free(memory); }

bool IsSamePidl(LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    if (!first || !second)
        return false;
    // The same item may be reached as a path and as its token only through
    // their parsing names.
    wchar_t* a = ShellGetDisplayName(first, SHGDN_FORPARSING);
    wchar_t* b = ShellGetDisplayName(second, SHGDN_FORPARSING);
    const bool same = a && b && std::wcscmp(a, b) == 0;
    delete[] a;
    delete[] b;
    return same;
}

LPITEMIDLIST MakeEmptyPidl() { return Build({}); }

LPITEMIDLIST MakePidlItem(WORD kind, const std::wstring& text) { return Build({Item{kind, text}}); }

int PidlItemCount(LPCITEMIDLIST list)
{
    std::vector<Item> items;
    return ReadItems(list, items) ? static_cast<int>(items.size()) : -1;
}

LPITEMIDLIST PathToPidl(LPCWSTR path, DWORD* attributes)
{
    const DWORD asked = attributes ? *attributes : 0;
    if (attributes)
        *attributes = 0;
    if (!path || std::wcslen(path) > kMaxPath)
        return nullptr;
    const std::wstring text(path);
    if (IsVirtualToken(text)) {
        if (attributes)
            *attributes = asked & SFGAO_FOLDER;
        return Build({Item{kItemVirtualFolder, text}});
    }
    if (text.empty() || text[0] != L'/')
        return nullptr;
    std::error_code error;
    const std::filesystem::path fsPath = std::filesystem::path(WideToUtf8(text)).lexically_normal();
    if (!std::filesystem::exists(fsPath, error))
        return nullptr;
    std::vector<Item> items{Item{kItemFileSystemRoot, L""}};
    for (const auto& part : fsPath.relative_path()) {
        const std::string component = part.string();
        if (!component.empty())
            items.push_back(Item{kItemPathComponent, Utf8ToWide(component)});
    }
    if (attributes) {
        DWORD found = SFGAO_FILESYSTEM;
        if (std::filesystem::is_directory(fsPath, error))
            found |= SFGAO_FOLDER;
        *attributes = asked & found;
    }
    return Build(items);
}

LPITEMIDLIST ParseShellDisplayName(LPCWSTR nameOrPath) { return PathToPidl(nameOrPath, nullptr); }

std::wstring PidlToPath(LPCITEMIDLIST list)
{
    std::vector<Item> items;
    if (!ReadItems(list, items) || items.empty() || items.front().kind != kItemFileSystemRoot)
        return {};
    std::wstring path;
    for (size_t i = 1; i < items.size(); ++i) {
        if (items[i].kind != kItemPathComponent)
            return {};
        path += L'/';
        path += items[i].text;
    }
    return path.empty() ? L"/" : path;
}

wchar_t* ShellGetDisplayName(LPCITEMIDLIST list, DWORD flags)
{
    std::vector<Item> items;
    if (!ReadItems(list, items))
        return nullptr;
    std::wstring name;
    if (items.empty()) {
        name = (flags & SHGDN_FORPARSING) ? std::wstring() : std::wstring(L"Desktop");
    } else if (items.back().kind == kItemVirtualFolder) {
        name = items.back().text;
    } else if (flags & SHGDN_FORPARSING) {
        name = PidlToPath(list);
    } else {
        name = items.back().kind == kItemFileSystemRoot ? std::wstring(L"/") : items.back().text;
    }
    auto* copy = new wchar_t[name.size() + 1];
    std::wmemcpy(copy, name.c_str(), name.size() + 1);
    return copy;
}
