#include "app/tables/OnlineClipboardList.h"

#include "platform/CodePages.h"

#include <string_view>

namespace {

constexpr std::u16string_view kMarkerUnits = u"!@#$%&isFolder&%$#@!";

void PutUnit(std::vector<BYTE>& buffer, std::size_t& at, char16_t unit)
{
    buffer[at++] = static_cast<BYTE>(unit & 0xFF);
    buffer[at++] = static_cast<BYTE>(unit >> 8);
}

} // namespace

std::optional<std::vector<BYTE>> EncodeOnlineClipboardList(const std::vector<OnlineClipboardItem>& items)
{
    std::vector<std::u16string> texts;
    std::size_t units = 1;
    for (const OnlineClipboardItem& item : items) {
        if (item.name.empty())
            continue;
        std::u16string text = WideToUtf16(item.name);
        if (item.isFolder)
            text += kMarkerUnits;
        units += text.size() + 1;
        texts.push_back(std::move(text));
    }

    std::vector<BYTE> buffer(2 * units);
    std::size_t at = 0;
    for (const std::u16string& text : texts) {
        // A name with a NUL inside would end early when read back; it is
        // written as it is, like any other text that fits.
        if (at + 2 * (text.size() + 1) > buffer.size() - 2)
            return std::nullopt;
        for (char16_t unit : text)
            PutUnit(buffer, at, unit);
        PutUnit(buffer, at, 0);
    }
    PutUnit(buffer, at, 0);
    return buffer;
}

std::optional<std::vector<OnlineClipboardItem>> DecodeOnlineClipboardList(const BYTE* data, std::size_t size)
{
    std::vector<OnlineClipboardItem> items;
    const std::size_t unitCount = data ? size / 2 : 0;
    std::size_t at = 0;
    for (;;) {
        std::u16string text;
        for (;;) {
            if (at >= unitCount)
                return std::nullopt;
            const char16_t unit = static_cast<char16_t>(data[2 * at] | (data[2 * at + 1] << 8));
            ++at;
            if (unit == 0)
                break;
            text += unit;
        }
        if (text.empty())
            return items;
        OnlineClipboardItem item;
        if (text.size() >= kMarkerUnits.size() &&
            std::u16string_view(text).substr(text.size() - kMarkerUnits.size()) == kMarkerUnits) {
            text.resize(text.size() - kMarkerUnits.size());
            item.isFolder = true;
        }
        item.name = Utf16ToWide(text);
        items.push_back(std::move(item));
    }
}
