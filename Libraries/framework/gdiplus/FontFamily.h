#pragma once
// A font family by name. Names the program uses for its dialog faces map to
// the faces this system has, as for device-context fonts; an unknown family
// falls back to the system's sans-serif face rather than failing.
#include "framework/gdiplus/GdiplusTypes.h"

#include <string>

namespace Gdiplus {

class FontCollection;

class FontFamily : public GdiplusBase {
public:
    FontFamily() = default;
    explicit FontFamily(const WCHAR* name, const FontCollection* collection = nullptr);
    FontFamily* Clone() const { return new FontFamily(*this); }
    // `name` holds at least LF_FACESIZE characters.
    Status GetFamilyName(WCHAR* name, LANGID language = 0) const;
    BOOL IsAvailable() const { return !name_.empty(); }
    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericMonospace();

    const std::wstring& Name() const { return name_; }

private:
    std::wstring name_;
};

} // namespace Gdiplus
