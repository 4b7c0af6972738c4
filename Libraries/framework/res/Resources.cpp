#include "framework/res/Resources.h"

#include "framework/gdi/GdiObjects.h"
#include "framework/res/ResourceFile.h"
#include "framework/win/WindowErrors.h"
#include "platform/CodePages.h"
#include "platform/PackedDib.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <cwctype>

namespace {

struct ResourceModule {
    ResourceFile file;
    HMODULE owner = nullptr; // the module whose handle also names these resources
    std::mutex stringsMutex;
    std::map<UINT, std::wstring> strings; // read-only copies handed out by LoadStringW
};

struct ModuleRegistry {
    std::mutex mutex;
    std::vector<std::unique_ptr<ResourceModule>> loaded;
    std::vector<HMODULE> order;
};

ModuleRegistry& Registry()
{
    static ModuleRegistry registry;
    return registry;
}

ResourceModule* AsModule(HMODULE module)
{
    if (!module)
        return nullptr;
    ModuleRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    for (auto& m : r.loaded)
        if (m.get() == module || m->owner == module)
            return m.get();
    return nullptr;
}

ResourceId IdOf(LPCWSTR value)
{
    ResourceId id;
    if (IS_INTRESOURCE(value)) {
        id.isOrdinal = true;
        id.ordinal = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(value));
        return id;
    }
    std::wstring text = value ? value : L"";
    // "#123" names the number 123.
    if (text.size() > 1 && text[0] == L'#' && std::all_of(text.begin() + 1, text.end(), iswdigit)) {
        id.isOrdinal = true;
        id.ordinal = static_cast<WORD>(std::wcstoul(text.c_str() + 1, nullptr, 10));
        return id;
    }
    id.isOrdinal = false;
    for (auto& ch : text)
        ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    id.name = WideToUtf16(text);
    return id;
}

std::vector<ResourceModule*> SearchList(HMODULE module)
{
    if (ResourceModule* m = AsModule(module))
        return {m};
    ModuleRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    std::vector<ResourceModule*> out;
    for (HMODULE h : r.order)
        for (auto& m : r.loaded)
            if (m.get() == h)
                out.push_back(m.get());
    return out;
}

struct Found {
    ResourceModule* module = nullptr;
    const ResourceEntry* entry = nullptr;
};

Found Locate(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language)
{
    const ResourceId typeId = IdOf(type), nameId = IdOf(name);
    for (ResourceModule* m : SearchList(module))
        if (const ResourceEntry* e = m->file.Find(typeId, nameId, language))
            return Found{m, e};
    return {};
}

std::optional<std::wstring> StringText(ResourceModule& m, UINT id)
{
    const ResourceEntry* e = m.file.Find(IdOf(RT_STRING), IdOf(MAKEINTRESOURCEW(static_cast<WORD>(id / 16 + 1))), 0x0409);
    if (!e)
        return std::nullopt;
    const BYTE* data = m.file.Data(*e);
    size_t at = 0;
    for (UINT index = 0; index <= id % 16; ++index) {
        if (at + 2 > e->size)
            return std::nullopt;
        const WORD length = static_cast<WORD>(data[at] | (data[at + 1] << 8));
        at += 2;
        if (at + size_t{length} * 2 > e->size)
            return std::nullopt;
        if (index == id % 16) {
            if (length == 0)
                return std::nullopt; // an empty slot is a missing string
            return Utf16LEToWide(data + at, size_t{length} * 2);
        }
        at += size_t{length} * 2;
    }
    return std::nullopt;
}

const std::wstring* FindString(HMODULE module, UINT id)
{
    for (ResourceModule* m : SearchList(module)) {
        {
            std::lock_guard lock(m->stringsMutex);
            auto it = m->strings.find(id);
            if (it != m->strings.end())
                return &it->second;
        }
        if (auto text = StringText(*m, id)) {
            std::lock_guard lock(m->stringsMutex);
            return &m->strings.emplace(id, std::move(*text)).first->second;
        }
    }
    return nullptr;
}

} // namespace

namespace {
HMODULE Keep(std::unique_ptr<ResourceModule> module)
{
    ModuleRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.loaded.push_back(std::move(module));
    return r.loaded.back().get();
}
} // namespace

HMODULE LoadResourceModule(const std::string& path)
{
    auto module = std::make_unique<ResourceModule>();
    if (!module->file.Load(path)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return Keep(std::move(module));
}

HMODULE LoadResourceModuleFromBytes(std::vector<BYTE> bytes, HMODULE owner)
{
    auto module = std::make_unique<ResourceModule>();
    if (!module->file.Parse(std::move(bytes))) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    module->owner = owner;
    return Keep(std::move(module));
}

BOOL FreeResourceModule(HMODULE module)
{
    ModuleRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    std::erase(r.order, module);
    auto it = std::find_if(r.loaded.begin(), r.loaded.end(), [module](const auto& m) { return m.get() == module; });
    if (it == r.loaded.end())
        return FALSE;
    r.loaded.erase(it);
    return TRUE;
}

void RegisterResourceModule(HMODULE module)
{
    if (!AsModule(module))
        return;
    ModuleRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    if (std::find(r.order.begin(), r.order.end(), module) == r.order.end())
        r.order.push_back(module);
}

void UnregisterResourceModule(HMODULE module)
{
    ModuleRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    std::erase(r.order, module);
}

std::vector<HMODULE> ResourceSearchOrder()
{
    ModuleRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    return r.order;
}

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language)
{
    Found f = Locate(module, type, name, language);
    if (!f.entry) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(f.entry));
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) { return FindResourceExW(module, type, name, 0x0409); }

namespace {
ResourceModule* OwnerOf(HRSRC resource)
{
    const auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
    ModuleRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    for (auto& m : r.loaded) {
        const auto& entries = m->file.Entries();
        if (!entries.empty() && entry >= entries.data() && entry < entries.data() + entries.size())
            return m.get();
    }
    return nullptr;
}
} // namespace

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    ResourceModule* m = resource ? OwnerOf(resource) : nullptr;
    if (!m)
        return nullptr;
    return const_cast<BYTE*>(m->file.Data(*reinterpret_cast<const ResourceEntry*>(resource)));
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    return resource && OwnerOf(resource) ? reinterpret_cast<const ResourceEntry*>(resource)->size : 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

ResourceBytes FindResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    Found f = Locate(module, type, name, 0x0409);
    if (!f.entry)
        return {};
    return ResourceBytes{f.module->file.Data(*f.entry), f.entry->size};
}

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int capacity)
{
    if (!buffer)
        return 0;
    const std::wstring* text = FindString(module, id);
    if (capacity == 0) {
        // The caller receives a pointer to the read-only copy.
        *reinterpret_cast<const wchar_t**>(buffer) = text ? text->c_str() : nullptr;
        return text ? static_cast<int>(text->size()) : 0;
    }
    if (capacity < 0)
        return 0;
    if (!text) {
        buffer[0] = L'\0';
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    const int n = std::min<int>(static_cast<int>(text->size()), capacity - 1);
    std::copy_n(text->begin(), n, buffer);
    buffer[n] = L'\0';
    return n;
}

std::wstring LoadResourceString(UINT id, HMODULE module)
{
    const std::wstring* text = FindString(module, id);
    return text ? *text : std::wstring();
}

bool ResourceStringExists(UINT id, HMODULE module) { return FindString(module, id) != nullptr; }

HBITMAP CreateBitmapFromPackedDib(const BYTE* data, size_t size)
{
    PackedDibLayout layout;
    if (!CheckPackedDib(data, size, &layout))
        return nullptr;
    const BITMAPINFOHEADER& h = layout.header;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
        return nullptr;
    // Deeper bitmaps may carry a table of biClrUsed entries ahead of the bits;
    // the section keeps a table only up to 8 bits.
    const size_t colors = h.biBitCount <= 8 ? std::min<size_t>(layout.colorEntries, size_t{1} << h.biBitCount) : 0;
    const size_t masks = h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    const size_t bitsOffset = layout.bitsOffset;
    const size_t needed = layout.bitsBytes;
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + std::max<size_t>(colors, 1) * sizeof(RGBQUAD));
    BITMAPINFOHEADER copy = h;
    copy.biSize = sizeof(BITMAPINFOHEADER);
    copy.biCompression = BI_RGB;
    copy.biClrUsed = static_cast<DWORD>(colors);
    std::memcpy(info.data(), &copy, sizeof copy);
    if (colors)
        std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), data + h.biSize + masks, colors * sizeof(RGBQUAD));
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    std::memcpy(bits, data + bitsOffset, needed);
    return bitmap;
}

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name)
{
    ResourceBytes bytes = FindResourceBytes(module, name, RT_BITMAP);
    return bytes ? CreateBitmapFromPackedDib(bytes.data, bytes.size) : nullptr;
}
