#include "app/shell/EqualsHexText.h"

#include <cwchar>

namespace {

void AppendEscaped(std::wstring& out, unsigned byte)
{
    wchar_t digits[4];
    std::swprintf(digits, 4, L"=%02X", byte & 0xFF);
    out += digits;
}

int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

// The byte of "=XY" at `at`; -1 when it is not one.
int EscapedByte(const std::wstring& text, std::size_t at)
{
    if (at + 2 >= text.size() || text[at] != L'=')
        return -1;
    const int high = HexValue(text[at + 1]), low = HexValue(text[at + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The encoder writes the two halves of a character beyond 16 bits one by
// one; as wide characters are UTF-32 here, a pair becomes one character.
std::wstring JoinSurrogates(const std::wstring& text)
{
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned high = static_cast<unsigned>(text[i]);
        const unsigned low = i + 1 < text.size() ? static_cast<unsigned>(text[i + 1]) : 0;
        if (high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
            out += static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::wstring EncodeEqualsHex(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        // Wide characters are UTF-32 here; the stored form counts UTF-16 units.
        const unsigned unit = static_cast<unsigned>(c);
        auto encodeUnit = [&out](unsigned u) {
            if (u < 128 && u != '=') {
                out += static_cast<wchar_t>(u);
            } else if (u < 128) {
                AppendEscaped(out, u);
            } else if (u < 2048) {
                AppendEscaped(out, 0xC0 | (u >> 6));
                AppendEscaped(out, 0x80 | (u & 0x3F));
            } else {
                AppendEscaped(out, 0xE0 | (u >> 12));
                AppendEscaped(out, 0x80 | ((u >> 6) & 0x3F));
                AppendEscaped(out, 0x80 | (u & 0x3F));
            }
        };
        if (unit > 0xFFFF && unit <= 0x10FFFF) {
            encodeUnit(0xD800 + ((unit - 0x10000) >> 10));
            encodeUnit(0xDC00 + ((unit - 0x10000) & 0x3FF));
        } else {
            encodeUnit(unit & 0xFFFF);
        }
    }
    return out;
}

std::wstring DecodeEqualsHex(const std::wstring& text)
{
    std::wstring out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != L'=') {
            out += text[i++];
            continue;
        }
        const int lead = EscapedByte(text, i);
        if (lead < 0) {
            if (i + 2 >= text.size())
                break;  // an "=" without its two characters ends the text
            out += text[i++];
            continue;
        }
        const int more = lead >= 0xC0 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
                       : lead >= 0xF0 && lead <= 0xF7 ? 3 : lead >= 0xF8 && lead <= 0xFB ? 4
                       : lead >= 0xFC && lead <= 0xFD ? 5 : 0;
        if (lead <= 126) {
            out += static_cast<wchar_t>(lead);
            i += 3;
            continue;
        }
        if (more == 0) {
            // Not a lead byte: the "=" goes, the digits stay.
            out += text[i + 1];
            out += text[i + 2];
            i += 3;
            continue;
        }
        unsigned value = static_cast<unsigned>(lead) & (0x3F >> more);
        bool complete = true;
        for (int k = 1; k <= more; ++k) {
            const int next = EscapedByte(text, i + 3 * static_cast<std::size_t>(k));
            if (next < 0) {
                complete = false;
                break;
            }
            value = (value << 6) | (static_cast<unsigned>(next) & 0x3F);
        }
        if (!complete)
            break;
        if (more <= 3)
            out += static_cast<wchar_t>(more == 2 ? value & 0xFFFF : value);
        i += 3 * static_cast<std::size_t>(more + 1);
    }
    return JoinSurrogates(out);
}
