#include "platform/VersionResource.h"

#include "platform/CodePages.h"
#include "platform/ElfSection.h"
#include "platform/LastError.h"

#include <cstring>
#include <cwctype>

namespace {

constexpr std::size_t kNodeHeader = 6;  // wLength, wValueLength, wType

std::size_t Align4(std::size_t at)
{
    return (at + 3) & ~static_cast<std::size_t>(3);
}

WORD ReadWord(const BYTE* at)
{
    return static_cast<WORD>(at[0] | (at[1] << 8));
}

// One node of the tree, its bounds checked.
struct Node {
    const BYTE* start = nullptr;
    std::size_t length = 0;      // the whole node
    std::u16string key;
    const BYTE* value = nullptr;
    std::size_t valueBytes = 0;
    WORD valueLength = 0;
    std::size_t childrenAt = 0;  // offset from start
};

bool ParseNode(const BYTE* start, std::size_t available, Node& node)
{
    if (available < kNodeHeader)
        return false;
    node.start = start;
    node.length = ReadWord(start);
    node.valueLength = ReadWord(start + 2);
    const WORD type = ReadWord(start + 4);
    if (node.length < kNodeHeader || node.length > available)
        return false;
    std::size_t at = kNodeHeader;
    node.key.clear();
    for (;;) {
        if (at + 2 > node.length)
            return false;
        const char16_t unit = ReadWord(start + at);
        at += 2;
        if (unit == 0)
            break;
        node.key.push_back(unit);
    }
    at = Align4(at);
    node.valueBytes = type == 1 ? node.valueLength * std::size_t{2} : node.valueLength;
    if (node.valueBytes > 0 && (at > node.length || node.valueBytes > node.length - at))
        return false;
    node.value = start + std::min(at, node.length);
    node.childrenAt = Align4(at + node.valueBytes);
    return true;
}

bool SameKey(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

bool FindChild(const Node& parent, const std::u16string& key, Node& child)
{
    std::size_t at = parent.childrenAt;
    while (at + kNodeHeader <= parent.length) {
        if (!ParseNode(parent.start + at, parent.length - at, child))
            return false;
        if (SameKey(child.key, key))
            return true;
        at = Align4(at + child.length);
    }
    return false;
}

// --- building ---

void PutWord(std::vector<BYTE>& to, std::size_t at, std::size_t value)
{
    to[at] = static_cast<BYTE>(value & 0xFF);
    to[at + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

void PadTo4(std::vector<BYTE>& to)
{
    while (to.size() % 4 != 0)
        to.push_back(0);
}

// Appends a node whose children the callback appends; fixes its length.
template <class Children>
void AppendNode(std::vector<BYTE>& to, const std::wstring& key, const void* value, std::size_t valueBytes, bool text,
                Children children)
{
    PadTo4(to);
    const std::size_t start = to.size();
    to.resize(start + kNodeHeader);
    PutWord(to, start + 2, text ? valueBytes / 2 : valueBytes);
    PutWord(to, start + 4, text ? 1 : 0);
    const std::string key16 = WideToUtf16LE(key);
    to.insert(to.end(), key16.begin(), key16.end());
    to.push_back(0);
    to.push_back(0);
    PadTo4(to);
    const auto* bytes = static_cast<const BYTE*>(value);
    to.insert(to.end(), bytes, bytes + valueBytes);
    children();
    PutWord(to, start, to.size() - start);
}

wchar_t HexDigit(unsigned value)
{
    return static_cast<wchar_t>(value < 10 ? L'0' + value : L'a' + value - 10);
}

std::wstring TranslationKey(WORD language, WORD codePage)
{
    std::wstring key;
    for (const WORD word : {language, codePage})
        for (int shift = 12; shift >= 0; shift -= 4)
            key.push_back(HexDigit((word >> shift) & 0xF));
    return key;
}

}  // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, DWORD* handle)
{
    if (handle)
        *handle = 0;
    std::vector<BYTE> section;
    const ElfSectionResult result = fileName ? ReadElfSection(WideToUtf8(fileName), kVersionSectionName, section)
                                             : ElfSectionResult::Unreadable;
    if (result != ElfSectionResult::Found || section.empty()) {
        SetLastError(result == ElfSectionResult::Unreadable ? ERROR_FILE_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
        return 0;
    }
    return static_cast<DWORD>(section.size());
}

BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD /*handle*/, DWORD size, void* data)
{
    std::vector<BYTE> section;
    if (!fileName || !data ||
        ReadElfSection(WideToUtf8(fileName), kVersionSectionName, section) != ElfSectionResult::Found) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    // VerQueryValueW trusts the root's length as the block's bounds, so a
    // root longer than what is copied is refused here.
    const std::size_t copied = std::min<std::size_t>(size, section.size());
    if (copied < kNodeHeader || ReadWord(section.data()) > copied) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    std::memcpy(data, section.data(), copied);
    return TRUE;
}

BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, void** buffer, UINT* length)
{
    if (!block || !subBlock || !buffer || !length)
        return FALSE;
    const auto* bytes = static_cast<const BYTE*>(block);
    Node node;
    // The root's own length bounds everything below it.
    if (!ParseNode(bytes, ReadWord(bytes), node))
        return FALSE;
    const std::u16string path = WideToUtf16(subBlock);
    std::size_t at = 0;
    while (at < path.size()) {
        while (at < path.size() && path[at] == u'\\')
            ++at;
        if (at == path.size())
            break;
        const std::size_t end = std::min(path.find(u'\\', at), path.size());
        Node child;
        if (!FindChild(node, path.substr(at, end - at), child))
            return FALSE;
        node = child;
        at = end;
    }
    if (node.valueBytes == 0)
        return FALSE;
    *buffer = const_cast<BYTE*>(node.value);
    *length = node.valueLength;
    return TRUE;
}

std::vector<BYTE> BuildVersionResource(const VersionResourceContents& contents)
{
    VS_FIXEDFILEINFO fixed{};
    fixed.dwSignature = VS_FFI_SIGNATURE;
    fixed.dwStrucVersion = 0x00010000;
    fixed.dwFileVersionMS = (DWORD{contents.fileVersion[0]} << 16) | contents.fileVersion[1];
    fixed.dwFileVersionLS = (DWORD{contents.fileVersion[2]} << 16) | contents.fileVersion[3];
    fixed.dwProductVersionMS = (DWORD{contents.productVersion[0]} << 16) | contents.productVersion[1];
    fixed.dwProductVersionLS = (DWORD{contents.productVersion[2]} << 16) | contents.productVersion[3];
    fixed.dwFileOS = 0x00040004;  // VOS_NT_WINDOWS32
    fixed.dwFileType = 2;         // VFT_DLL

    std::vector<BYTE> out;
    AppendNode(out, L"VS_VERSION_INFO", &fixed, sizeof(fixed), false, [&] {
        AppendNode(out, L"StringFileInfo", nullptr, 0, true, [&] {
            for (const auto& translation : contents.translations)
                AppendNode(out, TranslationKey(translation.language, translation.codePage), nullptr, 0, true, [&] {
                    for (const auto& [name, value] : translation.strings) {
                        const std::string text = WideToUtf16LE(value) + std::string(2, '\0');
                        AppendNode(out, name, text.data(), text.size(), true, [] {});
                    }
                });
        });
        std::vector<DWORD> list;
        for (const auto& translation : contents.translations)
            list.push_back(translation.language | (DWORD{translation.codePage} << 16));
        AppendNode(out, L"VarFileInfo", nullptr, 0, true, [&] {
            AppendNode(out, L"Translation", list.data(), list.size() * sizeof(DWORD), false, [] {});
        });
    });
    return out;
}
