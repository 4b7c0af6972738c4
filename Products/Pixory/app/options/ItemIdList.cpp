#include "app/options/ItemIdList.h"

#include "platform/CodePages.h"

namespace item_id_list {

namespace {

constexpr std::size_t kCountBytes = 2;

std::size_t ItemCount(const BYTE* at) { return static_cast<std::size_t>(at[0]) | (static_cast<std::size_t>(at[1]) << 8); }

}  // namespace

std::size_t ValidatedSize(const BYTE* data, std::size_t size)
{
    if (!data)
        return 0;
    std::size_t offset = 0;
    while (offset + kCountBytes <= size) {
        std::size_t count = ItemCount(data + offset);
        if (count == 0) {
            std::size_t total = offset + kCountBytes;
            return total == size ? total : 0;
        }
        if (count < kCountBytes || count > size - offset)
            return 0;
        offset += count;
    }
    return 0;
}

std::vector<BYTE> FromComponents(const std::vector<std::wstring>& components)
{
    std::vector<BYTE> list;
    for (const std::wstring& component : components) {
        std::string utf16 = WideToUtf16LE(component);
        std::size_t count = utf16.size() + kCountBytes;
        if (utf16.empty() || count > 0xFFFF)
            continue;
        list.push_back(static_cast<BYTE>(count & 0xFF));
        list.push_back(static_cast<BYTE>(count >> 8));
        list.insert(list.end(), utf16.begin(), utf16.end());
    }
    list.push_back(0);
    list.push_back(0);
    return list;
}

std::optional<std::vector<std::wstring>> Components(const std::vector<BYTE>& list)
{
    if (ValidatedSize(list.data(), list.size()) == 0)
        return std::nullopt;
    std::vector<std::wstring> components;
    std::size_t offset = 0;
    for (std::size_t count = ItemCount(list.data()); count != 0; count = ItemCount(list.data() + offset)) {
        components.push_back(Utf16LEToWide(list.data() + offset + kCountBytes, count - kCountBytes));
        offset += count;
    }
    return components;
}

}  // namespace item_id_list
