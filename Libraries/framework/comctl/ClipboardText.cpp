#include "framework/comctl/ClipboardText.h"

#include "framework/ole/Clipboard.h"
#include "globalmem/GlobalMemory.h"
#include "platform/CodePages.h"

#include <cstring>

void CopyTextToClipboard(HWND owner, const std::wstring& text)
{
    const std::u16string units = WideToUtf16(text);
    if (units.empty() || !OpenClipboard(owner))
        return;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * 2);
    bool taken = false;
    if (void* p = block ? GlobalLock(block) : nullptr) {
        std::memcpy(p, units.c_str(), (units.size() + 1) * 2);
        GlobalUnlock(block);
        taken = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    }
    if (block && !taken)
        GlobalFree(block); // a refused block stays ours
    CloseClipboard();
}

std::wstring ClipboardText(HWND owner)
{
    std::wstring out;
    if (!OpenClipboard(owner))
        return out;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        const auto* units = static_cast<const char16_t*>(GlobalLock(block));
        const size_t count = GlobalSize(block) / 2;
        if (units) {
            size_t length = 0;
            while (length < count && units[length])
                ++length;
            out = Utf16ToWide(std::u16string_view(units, length));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return out;
}
