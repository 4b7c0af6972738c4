#include "commonui/dialogs/TemplateDialogs.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "platform/MulDiv.h"
#include "framework/win/Styles.h"
#include "globalmem/GlobalMemory.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

constexpr size_t kSpareBytes = 64;
constexpr size_t kClassicHeader = 18;
constexpr size_t kExtendedHeader = 26;

size_t Align4(size_t offset) { return (offset + 3) & ~static_cast<size_t>(3); }

WORD ReadWord(const BYTE* data, size_t at)
{
    WORD value = 0;
    std::memcpy(&value, data + at, sizeof value);
    return value;
}

// Moves past a number-or-string field; false when it runs off the end.
bool SkipNameOrOrdinal(const BYTE* data, size_t size, size_t& at)
{
    if (at + 2 > size)
        return false;
    if (ReadWord(data, at) == 0xFFFF) {
        at += 4;
        return at <= size;
    }
    while (at + 2 <= size) {
        const WORD unit = ReadWord(data, at);
        at += 2;
        if (unit == 0)
            return true;
    }
    return false;
}

// The stock GUI font's face and size in points.
void DefaultFont(std::u16string& face, WORD& points)
{
    face = u"System";
    points = 10;
    LOGFONTW font{};
    HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
    if (!stock)
        stock = GetStockObject(SYSTEM_FONT);
    if (!stock || GetObjectW(stock, static_cast<int>(sizeof font), &font) == 0)
        return;
    face = std::u16string(font.lfFaceName);
    int dpi = 96;
    if (HDC screen = GetDC(nullptr)) {
        dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    points = static_cast<WORD>(MulDiv(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight, 72, dpi > 0 ? dpi : 96));
}

} // namespace

namespace zvk {

std::vector<BYTE> TemplateWithFont(const BYTE* data, size_t size)
{
    if (!data || size < kClassicHeader)
        return {};
    const bool extended = ReadWord(data, 2) == 0xFFFF;
    const size_t header = extended ? kExtendedHeader : kClassicHeader;
    if (size < header)
        return {};
    DWORD style = 0;
    std::memcpy(&style, data + (extended ? 12 : 0), sizeof style);
    std::vector<BYTE> bytes(data, data + size);
    if (style & DS_SETFONT)
        return bytes;

    size_t at = header;
    if (!SkipNameOrOrdinal(data, size, at) || !SkipNameOrOrdinal(data, size, at))
        return {};
    while (true) { // the title
        if (at + 2 > size)
            return {};
        const WORD unit = ReadWord(data, at);
        at += 2;
        if (unit == 0)
            break;
    }
    const size_t fontAt = at;
    const size_t oldItems = Align4(fontAt);

    std::u16string face;
    WORD points = 0;
    DefaultFont(face, points);
    std::vector<BYTE> font(2, 0);
    std::memcpy(font.data(), &points, 2);
    if (extended)
        font.resize(font.size() + 4, 0); // weight, italic, character set
    const size_t faceAt = font.size();
    font.resize(font.size() + (face.size() + 1) * 2, 0);
    std::memcpy(font.data() + faceAt, face.c_str(), face.size() * 2);
    if (font.size() > kSpareBytes)
        return {};

    const size_t newItems = Align4(fontAt + font.size());
    std::vector<BYTE> out(fontAt, 0);
    std::memcpy(out.data(), data, fontAt);
    style |= DS_SETFONT;
    std::memcpy(out.data() + (extended ? 12 : 0), &style, sizeof style);
    out.insert(out.end(), font.begin(), font.end());
    out.resize(newItems, 0);
    if (oldItems < size)
        out.insert(out.end(), data + oldItems, data + size);
    return out;
}

} // namespace zvk

HGLOBAL LoadDialogTemplateWithFont(HMODULE module, LPCWSTR name)
{
    const ResourceBytes resource = FindResourceBytes(module, name, RT_DIALOG);
    if (!resource)
        return nullptr;
    const std::vector<BYTE> prepared = zvk::TemplateWithFont(resource.data, resource.size);
    if (prepared.empty())
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, prepared.size() + kSpareBytes);
    if (!block)
        return nullptr;
    if (void* p = GlobalLock(block)) {
        std::memcpy(p, prepared.data(), prepared.size());
        GlobalUnlock(block);
    }
    return block;
}

INT_PTR DialogBoxFromTemplate(HMODULE module, LPCWSTR name, HWND owner, DLGPROC proc, LPARAM param)
{
    HGLOBAL block = LoadDialogTemplateWithFont(module, name);
    if (!block)
        return -1;
    INT_PTR result = -1;
    if (const void* p = GlobalLock(block)) {
        result = ::DialogBoxFromTemplate(p, GlobalSize(block), owner, proc, param);
        GlobalUnlock(block);
    }
    GlobalFree(block);
    return result;
}
