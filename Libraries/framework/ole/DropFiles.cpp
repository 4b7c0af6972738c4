#include "framework/ole/DropFiles.h"

#include "framework/ole/DragDrop.h"
#include "framework/user/Window.h"
#include "globalmem/GlobalMemory.h"
#include "platform/CodePages.h"

#include <algorithm>
#include <cstring>

std::vector<BYTE> BuildDropFiles(const std::vector<std::wstring>& paths, POINT point, BOOL nonClient)
{
    const DROPFILES header{sizeof(DROPFILES), point, nonClient, TRUE};
    std::vector<BYTE> bytes(sizeof header);
    std::memcpy(bytes.data(), &header, sizeof header);
    for (const std::wstring& path : paths) {
        if (path.empty())
            continue;
        const std::string units = WideToUtf16LE(path);
        bytes.insert(bytes.end(), units.begin(), units.end());
        bytes.push_back(0);
        bytes.push_back(0);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

HGLOBAL BuildDropFilesBlock(const std::vector<std::wstring>& paths, POINT point, BOOL nonClient)
{
    const std::vector<BYTE> bytes = BuildDropFiles(paths, point, nonClient);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (!block)
        return nullptr;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::optional<std::vector<std::wstring>> ReadDropFiles(const void* data, size_t size)
{
    if (!data || size < sizeof(DROPFILES))
        return std::nullopt;
    DROPFILES header;
    std::memcpy(&header, data, sizeof header);
    if (header.pFiles < sizeof(DROPFILES) || header.pFiles > size)
        return std::nullopt;
    const auto* bytes = static_cast<const BYTE*>(data);
    std::vector<std::wstring> names;
    size_t at = header.pFiles;
    const size_t unit = header.fWide ? 2 : 1;
    while (at + unit <= size) {
        size_t end = at;
        bool terminated = false;
        for (; end + unit <= size; end += unit) {
            if (bytes[end] == 0 && (unit == 1 || bytes[end + 1] == 0)) {
                terminated = true;
                break;
            }
        }
        if (!terminated || end == at)
            break; // the end of the block, or the empty name that ends the list
        if (header.fWide)
            names.push_back(Utf16LEToWide(bytes + at, end - at));
        else
            names.push_back(AnsiToWide(std::string_view(reinterpret_cast<const char*>(bytes + at), end - at)));
        at = end + unit;
    }
    return names;
}

std::optional<std::vector<std::wstring>> ReadDropFilesBlock(HGLOBAL block)
{
    const SIZE_T size = block ? GlobalSize(block) : 0;
    const void* data = size ? GlobalLock(block) : nullptr;
    if (!data)
        return std::nullopt;
    auto names = ReadDropFiles(data, size);
    GlobalUnlock(block);
    return names;
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT capacity)
{
    const auto names = ReadDropFilesBlock(drop);
    if (!names)
        return 0;
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(names->size());
    if (index >= names->size())
        return 0;
    const std::wstring& name = (*names)[index];
    if (!buffer)
        return static_cast<UINT>(name.size());
    if (capacity == 0)
        return 0;
    const size_t n = std::min<size_t>(name.size(), capacity - 1);
    std::copy_n(name.c_str(), n, buffer);
    buffer[n] = L'\0';
    return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, POINT* point)
{
    const SIZE_T size = drop ? GlobalSize(drop) : 0;
    const void* data = size >= sizeof(DROPFILES) ? GlobalLock(drop) : nullptr;
    if (!data)
        return FALSE;
    DROPFILES header;
    std::memcpy(&header, data, sizeof header);
    GlobalUnlock(drop);
    if (point)
        *point = header.pt;
    return header.fNC ? FALSE : TRUE;
}

void DragFinish(HDROP drop)
{
    if (drop)
        GlobalFree(drop);
}

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    if (!IsWindow(hwnd))
        return;
    const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES)));
    EnableFileDrops(hwnd, accept != FALSE);
}
