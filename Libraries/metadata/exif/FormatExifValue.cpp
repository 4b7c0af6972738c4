#include "metadata/exif/FormatExifValue.h"

#include "platform/CodePages.h"

#include <charconv>
#include <cstring>

namespace {

std::uint32_t Little32(const BYTE* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void AppendNumber(std::string& text, double value, bool integral)
{
    char buffer[64];
    const auto result = integral ? std::to_chars(buffer, buffer + sizeof(buffer), static_cast<long long>(value))
                                 : std::to_chars(buffer, buffer + sizeof(buffer), value);
    text.append(buffer, result.ptr);
}

void AppendRational(std::string& text, const BYTE* p, bool isSigned)
{
    const std::uint32_t n = Little32(p), d = Little32(p + 4);
    if (isSigned)
        text += std::to_string(static_cast<std::int32_t>(n)) + "/" + std::to_string(static_cast<std::int32_t>(d));
    else
        text += std::to_string(n) + "/" + std::to_string(d);
}

}  // namespace

std::wstring ExifValueText(const MetadataTagEntry& entry)
{
    if (entry.Type() == kExifAscii)
        return AnsiToWide(entry.GetText());
    const std::uint32_t unit = ExifTypeSize(entry.Type());
    if (unit == 0)
        return {};
    std::string text;
    const std::uint32_t count = entry.ByteCount() / unit < entry.Count() ? entry.ByteCount() / unit : entry.Count();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        const BYTE* p = entry.Data() + static_cast<std::size_t>(i) * unit;
        if (entry.Type() == kExifRational || entry.Type() == kExifSRational) {
            AppendRational(text, p, entry.Type() == kExifSRational);
            continue;
        }
        double value = 0;
        entry.GetDouble(i, value);
        AppendNumber(text, value, entry.Type() != kExifFloat && entry.Type() != kExifDouble);
    }
    return AnsiToWide(text);
}

bool FormatExifValue(const MetadataTagEntry* entry, wchar_t* text, int size)
{
    if (!entry || !text || size <= 0)
        return false;
    const std::wstring value = ExifValueText(*entry);
    const std::size_t length = value.size() < static_cast<std::size_t>(size - 1) ? value.size() : size - 1;
    std::wmemcpy(text, value.data(), length);
    text[length] = L'\0';
    return true;
}
