#include "framework/win/FontRecords.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <iterator>

std::wstring FaceNameOf(const LOGFONTW& font)
{
    const WCHAR16* begin = std::begin(font.lfFaceName);
    const WCHAR16* end = std::find(begin, std::end(font.lfFaceName), u'\0');
    return Utf16ToWide(std::u16string(begin, end));
}

void SetFaceName(LOGFONTW& font, const std::wstring& face)
{
    std::u16string units = WideToUtf16(face);
    if (units.size() > LF_FACESIZE - 1) {
        units.resize(LF_FACESIZE - 1);
        // Never leave half of a surrogate pair behind.
        if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF)
            units.pop_back();
    }
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    std::copy(units.begin(), units.end(), font.lfFaceName);
}
