#include "framework/gdiplus/FontFamily.h"

#include "framework/win/FontRecords.h"

#include <algorithm>

namespace Gdiplus {

FontFamily::FontFamily(const WCHAR* name, const FontCollection*)
{
    if (!name || !*name)
        SetStatus(InvalidParameter);
    else
        name_ = name;
}

Status FontFamily::GetFamilyName(WCHAR* name, LANGID) const
{
    if (!name)
        return SetStatus(InvalidParameter);
    const size_t n = std::min<size_t>(name_.size(), LF_FACESIZE - 1);
    std::copy_n(name_.data(), n, name);
    name[n] = L'\0';
    return Ok;
}

const FontFamily* FontFamily::GenericSansSerif()
{
    static const FontFamily family(L"DejaVu Sans");
    return &family;
}

const FontFamily* FontFamily::GenericSerif()
{
    static const FontFamily family(L"DejaVu Serif");
    return &family;
}

const FontFamily* FontFamily::GenericMonospace()
{
    static const FontFamily family(L"DejaVu Sans Mono");
    return &family;
}

} // namespace Gdiplus
