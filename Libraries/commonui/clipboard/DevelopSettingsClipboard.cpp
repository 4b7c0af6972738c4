#include "commonui/clipboard/DevelopSettingsClipboard.h"

#include "framework/ole/Clipboard.h"
#include "platform/CodePages.h"
#include "globalmem/GlobalMemory.h"

#include <cstring>

UINT DevelopSettingsClipboardFormat()
{
    static const UINT format = RegisterClipboardFormatW(L"Pixory Develop Settings");
    return format;
}

bool CopyDevelopSettingsText(HWND owner, const std::wstring& document)
{
    const std::u16string units = WideToUtf16(document);
    const size_t bytes = (units.size() + 1) * sizeof(char16_t);
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, bytes);
    if (!block)
        return false;
    if (void* p = GlobalLock(block)) {
        std::memcpy(p, units.c_str(), bytes);
        GlobalUnlock(block);
    }
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    const bool taken = SetClipboardData(DevelopSettingsClipboardFormat(), block) != nullptr;
    if (!taken)
        GlobalFree(block); // a refused block stays ours
    CloseClipboard();
    return taken;
}

bool GetDevelopSettingsText(HWND owner, std::wstring& document)
{
    if (!OpenClipboard(owner))
        return false;
    bool read = false;
    if (HANDLE data = GetClipboardData(DevelopSettingsClipboardFormat())) {
        const SIZE_T bytes = GlobalSize(data);
        // A block too small for one character holds no text at all; the
        // terminator would otherwise land before the block.
        const size_t count = bytes / sizeof(char16_t);
        if (count >= 1) {
            if (const void* p = GlobalLock(data)) {
                std::u16string units(count, u'\0');
                std::memcpy(units.data(), p, count * sizeof(char16_t));
                GlobalUnlock(data);
                units[count - 1] = u'\0';
                units.resize(std::char_traits<char16_t>::length(units.c_str()));
                document = Utf16ToWide(units);
                read = !document.empty();
            }
        }
    }
    CloseClipboard();
    return read;
}

bool IsDevelopSettingsOnClipboard() { return IsClipboardFormatAvailable(DevelopSettingsClipboardFormat()) != FALSE; }
