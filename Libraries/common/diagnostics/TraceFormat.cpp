#include "common/diagnostics/TraceFormat.h"

#include <cwchar>
#include <vector>

namespace zvk::diagnostics {

namespace {

bool IsFlagOrWidth(wchar_t c)
{
    return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0' || c == L'*' ||
           c == L'.' || (c >= L'1' && c <= L'9');
}

}  // namespace

std::wstring TranslateWideFormat(const wchar_t* format)
{
    std::wstring out;
    if (format == nullptr) {
        return out;
    }
    for (const wchar_t* p = format; *p != L'\0';) {
        if (*p != L'%') {
            out += *p++;
            continue;
        }
        out += *p++;
        if (*p == L'%') {
            out += *p++;
            continue;
        }
        while (*p != L'\0' && IsFlagOrWidth(*p)) {
            out += *p++;
        }
        // Size prefixes.
        bool narrow = false;
        bool wide = false;
        if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
            out += L"ll";
            p += 3;
        } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
            p += 3;
        } else if (p[0] == L'I') {
            out += L"z";
            ++p;
        } else if (p[0] == L'h' && (p[1] == L's' || p[1] == L'c' || p[1] == L'S' || p[1] == L'C')) {
            narrow = true;
            ++p;
        } else if ((p[0] == L'l' || p[0] == L'w') &&
                   (p[1] == L's' || p[1] == L'c' || p[1] == L'S' || p[1] == L'C')) {
            wide = true;
            ++p;
        }
        switch (*p) {
        case L's':
        case L'c':
            out += narrow ? L"" : L"l";
            out += *p++;
            break;
        case L'S':
        case L'C':
            out += wide ? L"l" : L"";
            out += static_cast<wchar_t>(*p == L'S' ? L's' : L'c');
            ++p;
            break;
        case L'\0':
            break;
        default:
            out += *p++;
            break;
        }
    }
    return out;
}

std::wstring FormatTraceText(std::size_t maxLength, const wchar_t* format, va_list arguments)
{
    if (format == nullptr) {
        return {};
    }
    const std::wstring translated = TranslateWideFormat(format);
    // vswprintf reports -1 both for a cut and for an unusable argument, so
    // retry with more room a few times before giving up.
    std::size_t room = maxLength + 1;
    for (int attempt = 0; attempt < 6; ++attempt, room *= 4) {
        std::vector<wchar_t> buffer(room);
        va_list copy;
        va_copy(copy, arguments);
        const int written = std::vswprintf(buffer.data(), room, translated.c_str(), copy);
        va_end(copy);
        if (written >= 0) {
            std::wstring text(buffer.data(), static_cast<std::size_t>(written));
            if (text.size() > maxLength) {
                text.resize(maxLength);
            }
            return text;
        }
    }
    return {};
}

}  // namespace zvk::diagnostics
