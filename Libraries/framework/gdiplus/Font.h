#pragma once
// A font: a family, an em size in a unit, and a style. A font made from a
// LOGFONT (or a device context's font) keeps its em size in pixels, the
// cell height of a positive lfHeight turned into the em size as for
// device-context fonts.
#include "framework/gdiplus/FontFamily.h"
#include "framework/win/FontRecords.h"

#include <QFont>

namespace Gdiplus {

class Graphics;

class Font : public GdiplusBase {
public:
    Font(HDC dc, const LOGFONTW* logfont);
    Font(HDC dc, HFONT font);
    // The font selected into the device context.
    explicit Font(HDC dc);
    Font(const WCHAR* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    Font* Clone() const { return new Font(*this); }

    BOOL IsAvailable() const { return size_ > 0; }
    REAL GetSize() const { return size_; }
    Unit GetUnit() const { return unit_; }
    INT GetStyle() const { return style_; }
    Status GetFamily(FontFamily* family) const;
    // The description of the font as the graphics' device sees it.
    Status GetLogFontW(const Graphics* graphics, LOGFONTW* logfont) const;
    // Line spacing in the graphics' page unit.
    REAL GetHeight(const Graphics* graphics) const;
    REAL GetHeight(REAL dpi) const;

    // The em size in device pixels at `dpi`.
    REAL PixelSize(REAL dpi) const;
    // The Qt font at an em size in pixels.
    QFont Q(REAL pixelSize) const;

private:
    void FromLogFont(const LOGFONTW& logfont, int dpi);

    LOGFONTW face_{};
    REAL size_ = 0;
    Unit unit_ = UnitPoint;
    INT style_ = FontStyleRegular;
};

} // namespace Gdiplus
