#include "common/diagnostics/TraceFormat.h"

#include "common/text/WindowsFormat.h"

#include <cwchar>
#include <vector>

namespace zvk::diagnostics {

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
