#include "framework/gdiplus/Font.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/gdiplus/Graphics.h"

#include <QFontMetricsF>

#include <cmath>

namespace Gdiplus {

namespace {

int DpiOf(HDC dc)
{
    const auto context = DcTable::Find(dc);
    return context ? context->Dpi() : 96;
}

} // namespace


Font::Font(HDC dc, const LOGFONTW* logfont)
{
    if (!logfont) {
        SetStatus(InvalidParameter);
        return;
    }
    FromLogFont(*logfont, DpiOf(dc));
}

Font::Font(HDC dc, HFONT font)
{
    const auto object = GdiTable::Find(font, OBJ_FONT);
    if (!object) {
        SetStatus(InvalidParameter);
        return;
    }
    FromLogFont(object->font, DpiOf(dc));
}

Font::Font(HDC dc)
{
    const auto context = DcTable::Find(dc);
    if (!context) {
        SetStatus(InvalidParameter);
        return;
    }
    auto object = GdiTable::Find(context->state.font, OBJ_FONT);
    if (!object)
        object = GdiTable::Find(GetStockObject(SYSTEM_FONT), OBJ_FONT);
    FromLogFont(object->font, context->Dpi());
}

Font::Font(const WCHAR* family, REAL emSize, INT style, Unit unit) : size_(emSize), unit_(unit), style_(style)
{
    if (!family || !*family || !(emSize > 0) || unit == UnitDisplay || unit < UnitWorld || unit > UnitMillimeter) {
        SetStatus(InvalidParameter);
        size_ = 0;
        return;
    }
    SetFaceName(face_, family);
    face_.lfWeight = (style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
    face_.lfItalic = (style & FontStyleItalic) ? 1 : 0;
    face_.lfUnderline = (style & FontStyleUnderline) ? 1 : 0;
    face_.lfStrikeOut = (style & FontStyleStrikeout) ? 1 : 0;
}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
    : Font(family && family->IsAvailable() ? family->Name().c_str() : nullptr, emSize, style, unit)
{
}

void Font::FromLogFont(const LOGFONTW& logfont, int dpi)
{
    face_ = logfont;
    const QFont q = QFontOf(logfont, dpi);
    size_ = REAL(q.pixelSize());
    unit_ = UnitWorld;
    style_ = (logfont.lfWeight >= FW_SEMIBOLD ? FontStyleBold : 0) | (logfont.lfItalic ? FontStyleItalic : 0) |
             (logfont.lfUnderline ? FontStyleUnderline : 0) | (logfont.lfStrikeOut ? FontStyleStrikeout : 0);
}

Status Font::GetFamily(FontFamily* family) const
{
    if (!family)
        return SetStatus(InvalidParameter);
    *family = FontFamily(FaceNameOf(face_).c_str());
    return Ok;
}

REAL Font::PixelSize(REAL dpi) const
{
    if (unit_ == UnitWorld || unit_ == UnitPixel)
        return size_;
    return size_ * dpi / UnitsPerInch(unit_);
}

QFont Font::Q(REAL pixelSize) const
{
    LOGFONTW lf = face_;
    lf.lfHeight = -std::max(1L, std::lround(pixelSize));
    return QFontOf(lf, 96);
}

Status Font::GetLogFontW(const Graphics* graphics, LOGFONTW* logfont) const
{
    if (!logfont || !IsAvailable())
        return SetStatus(InvalidParameter);
    *logfont = face_;
    const REAL dpi = graphics ? graphics->GetDpiY() : 96.0f;
    logfont->lfHeight = -std::lround(PixelSize(dpi));
    return Ok;
}

REAL Font::GetHeight(REAL dpi) const
{
    const QFontMetricsF metrics(Q(PixelSize(dpi)));
    return REAL(metrics.lineSpacing());
}

REAL Font::GetHeight(const Graphics* graphics) const
{
    if (!graphics)
        return GetHeight(96.0f);
    const REAL dpi = graphics->GetDpiY();
    return GetHeight(dpi) / graphics->PageFactor();
}

} // namespace Gdiplus
