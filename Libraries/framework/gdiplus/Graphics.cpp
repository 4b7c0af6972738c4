#include "framework/gdiplus/Graphics.h"

#include "framework/gdi/DeviceContext.h"

#include <QFontMetricsF>

#include <cmath>

namespace Gdiplus {

namespace {

// Stands for "everywhere" where a clip must be combined with something.
const QRectF kEverywhere(-1.0e7, -1.0e7, 2.0e7, 2.0e7);
constexpr qreal kUnlimited = 1.0e6;

QPainterPath RectPath(const QRectF& r)
{
    QPainterPath p;
    p.addRect(r);
    return p;
}

bool IsPatternStyle(Qt::BrushStyle style)
{
    return (style >= Qt::Dense1Pattern && style <= Qt::DiagCrossPattern) || style == Qt::TexturePattern;
}

} // namespace

REAL UnitsPerInch(Unit unit)
{
    switch (unit) {
    case UnitPoint: return 72.0f;
    case UnitInch: return 1.0f;
    case UnitDocument: return 300.0f;
    case UnitMillimeter: return 25.4f;
    default: return 0.0f;
    }
}

Graphics::Graphics(HDC dc) : dc_(dc)
{
    if (!DcTable::Find(dc))
        SetStatus(InvalidParameter);
}

Graphics::Graphics(Image* image) : image_(image)
{
    if (!image || image->Surface().isNull())
        SetStatus(InvalidParameter);
    else if (IsIndexedPixelFormat(image->GetPixelFormat()))
        SetStatus(OutOfMemory);
}

HDC Graphics::GetHDC()
{
    if (!dc_) {
        SetStatus(NotImplemented);
        return nullptr;
    }
    return dc_;
}

void Graphics::ReleaseHDC(HDC) {}

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8)
        return SetStatus(InvalidParameter);
    state_.smoothing = mode;
    return Ok;
}

Status Graphics::SetCompositingMode(CompositingMode mode)
{
    if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
        return SetStatus(InvalidParameter);
    state_.compositing = mode;
    return Ok;
}

Status Graphics::SetCompositingQuality(CompositingQuality quality)
{
    if (quality < CompositingQualityDefault || quality > CompositingQualityAssumeLinear)
        return SetStatus(InvalidParameter);
    state_.compositingQuality = quality;
    return Ok;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode)
{
    if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf)
        return SetStatus(InvalidParameter);
    state_.pixelOffset = mode;
    return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode)
{
    if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
        return SetStatus(InvalidParameter);
    state_.interpolation = mode;
    return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint)
{
    if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit)
        return SetStatus(InvalidParameter);
    state_.textHint = hint;
    return Ok;
}

Status Graphics::SetPageUnit(Unit unit)
{
    if (unit < UnitDisplay || unit > UnitMillimeter)
        return SetStatus(InvalidParameter);
    state_.pageUnit = unit;
    return Ok;
}

Status Graphics::SetPageScale(REAL scale)
{
    if (!(scale > 0) || scale > 1.0e9f)
        return SetStatus(InvalidParameter);
    state_.pageScale = scale;
    return Ok;
}

REAL Graphics::GetDpiX() const
{
    if (image_)
        return image_->GetHorizontalResolution();
    const auto dc = DcTable::Find(dc_);
    return dc ? REAL(dc->Dpi()) : 96.0f;
}

REAL Graphics::GetDpiY() const
{
    if (image_)
        return image_->GetVerticalResolution();
    const auto dc = DcTable::Find(dc_);
    return dc ? REAL(dc->Dpi()) : 96.0f;
}

REAL Graphics::PageFactor() const
{
    const REAL perInch = UnitsPerInch(state_.pageUnit);
    const REAL unit = perInch > 0 ? GetDpiY() / perInch : 1.0f;
    return unit * state_.pageScale;
}

QTransform Graphics::WorldToDevice() const
{
    const qreal page = PageFactor();
    return state_.world * QTransform::fromScale(page, page);
}

Status Graphics::SetTransform(const Matrix* matrix)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    state_.world = matrix->Q();
    return Ok;
}

Status Graphics::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    *matrix = Matrix(state_.world);
    return Ok;
}

Status Graphics::ResetTransform()
{
    state_.world.reset();
    return Ok;
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    Matrix m(state_.world);
    const Status s = m.Multiply(matrix, order);
    state_.world = m.Q();
    return SetStatus(s);
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    Matrix m(state_.world);
    const Status s = m.Translate(dx, dy, order);
    state_.world = m.Q();
    return SetStatus(s);
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    Matrix m(state_.world);
    const Status s = m.Scale(sx, sy, order);
    state_.world = m.Q();
    return SetStatus(s);
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order)
{
    Matrix m(state_.world);
    const Status s = m.Rotate(angle, order);
    state_.world = m.Q();
    return SetStatus(s);
}

Status Graphics::CombineClip(const QPainterPath& device, CombineMode mode)
{
    const QPainterPath current = state_.clip ? *state_.clip : RectPath(kEverywhere);
    switch (mode) {
    case CombineModeReplace: state_.clip = device; break;
    case CombineModeIntersect: state_.clip = current.intersected(device); break;
    case CombineModeUnion:
        if (state_.clip)
            state_.clip = current.united(device);
        break;
    case CombineModeXor: state_.clip = current.united(device).subtracted(current.intersected(device)); break;
    case CombineModeExclude: state_.clip = current.subtracted(device); break;
    case CombineModeComplement: state_.clip = device.subtracted(current); break;
    default: return SetStatus(InvalidParameter);
    }
    return Ok;
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode)
{
    return CombineClip(WorldToDevice().map(RectPath(QRectF(rect.X, rect.Y, rect.Width, rect.Height))), mode);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode)
{
    if (!path)
        return SetStatus(InvalidParameter);
    return CombineClip(WorldToDevice().map(path->Q()), mode);
}

Status Graphics::SetClip(HRGN region, CombineMode mode)
{
    const auto object = GdiTable::Find(region, OBJ_REGION);
    if (!object)
        return SetStatus(InvalidParameter);
    QPainterPath path;
    path.addRegion(object->region);
    return CombineClip(path, mode);
}

Status Graphics::ResetClip()
{
    state_.clip.reset();
    return Ok;
}

Status Graphics::TranslateClip(REAL dx, REAL dy)
{
    if (state_.clip) {
        const QPointF d = WorldToDevice().map(QPointF(dx, dy)) - WorldToDevice().map(QPointF(0, 0));
        state_.clip->translate(d);
    }
    return Ok;
}

Status Graphics::GetClipBounds(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    const QRectF device = state_.clip ? state_.clip->boundingRect() : kEverywhere;
    const QRectF world = WorldToDevice().inverted().mapRect(device);
    *rect = RectF(REAL(world.x()), REAL(world.y()), REAL(world.width()), REAL(world.height()));
    return Ok;
}

BOOL Graphics::IsClipEmpty() const
{
    return state_.clip && state_.clip->isEmpty();
}

BOOL Graphics::IsVisible(REAL x, REAL y) const
{
    const QPointF p = WorldToDevice().map(QPointF(x, y));
    return !state_.clip || state_.clip->contains(p);
}

GraphicsState Graphics::Save()
{
    const GraphicsState id = nextState_++;
    saved_.emplace_back(id, state_);
    return id;
}

Status Graphics::Restore(GraphicsState id)
{
    for (size_t i = saved_.size(); i-- > 0;) {
        if (saved_[i].first == id) {
            state_ = saved_[i].second;
            saved_.resize(i);
            break;
        }
    }
    return Ok;
}

Status Graphics::Paint(Kind kind, const std::function<void(QPainter&)>& draw)
{
    std::optional<DrawScope> scope;
    std::optional<QPainter> own;
    QPainter* painter = nullptr;
    QTransform base;
    if (image_) {
        if (IsIndexedPixelFormat(image_->GetPixelFormat()) || image_->Surface().isNull())
            return SetStatus(InvalidParameter);
        own.emplace();
        if (!own->begin(&image_->Surface()))
            return SetStatus(GenericError);
        painter = &*own;
        if (image_->BottomUp())
            base = QTransform(1, 0, 0, -1, 0, image_->Surface().height());
    } else {
        const auto dc = DcTable::Find(dc_);
        if (!dc)
            return SetStatus(InvalidParameter);
        // Straight into a 32-bit bitmap's premultiplied pixels, so that what
        // is drawn keeps its coverage as alpha (layered windows rely on it).
        scope.emplace(*dc, QRect(), false);
        if (!scope->Ok())
            return SetStatus(GenericError);
        painter = &scope->Painter();
        base = painter->transform();
    }
    QPainter& p = *painter;
    const bool smooth = state_.smoothing == SmoothingModeAntiAlias || state_.smoothing == SmoothingModeHighQuality ||
                        state_.smoothing == SmoothingModeAntiAlias8x8;
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setRenderHint(QPainter::SmoothPixmapTransform, state_.interpolation != InterpolationModeNearestNeighbor);
    p.setRenderHint(QPainter::TextAntialiasing, state_.textHint != TextRenderingHintSingleBitPerPixel &&
                                                    state_.textHint != TextRenderingHintSingleBitPerPixelGridFit);
    p.setCompositionMode(state_.compositing == CompositingModeSourceCopy ? QPainter::CompositionMode_Source
                                                                         : QPainter::CompositionMode_SourceOver);
    if (state_.clip) {
        p.setTransform(base);
        p.setClipPath(*state_.clip, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    // Pixel centres on whole coordinates for shapes, unless the offset mode
    // moves them to the half; images and text are laid on pixel areas.
    // Aliased rasterising rounds a coordinate of exactly one half up, which
    // would leave out the first row and column of a shape that starts on a
    // pixel centre; a hair less keeps the top-left rule (left and top edges
    // inside, right and bottom outside).
    const bool half = state_.pixelOffset == PixelOffsetModeHalf || state_.pixelOffset == PixelOffsetModeHighQuality;
    const qreal centre = smooth ? 0.5 : 0.5 - 1.0 / 64;
    const qreal offset = kind == Kind::Shapes && !half ? centre : 0.0;
    p.setTransform(WorldToDevice() * QTransform::fromTranslate(offset, offset) * base);
    draw(p);
    return Ok;
}

Status Graphics::Clear(const Color& color)
{
    return Paint(Kind::Images, [&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.resetTransform();
        const QRect device(QPoint(0, 0), QSize(p.device()->width(), p.device()->height()));
        p.fillRect(device, QColorOfArgb(color.GetValue()));
    });
}

Status Graphics::Stroke(const Pen* pen, const QPainterPath& path)
{
    if (!pen)
        return SetStatus(InvalidParameter);
    const QPen q = pen->Q();
    return Paint(Kind::Shapes, [&](QPainter& p) {
        p.setPen(q);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    });
}

Status Graphics::Fill(const Brush* brush, const QPainterPath& path)
{
    if (!brush)
        return SetStatus(InvalidParameter);
    QPainterPath area = path;
    if (const auto bounds = brush->Bounds())
        area = area.intersected(*bounds);
    const std::vector<QBrush> layers = brush->Layers();
    return Paint(Kind::Shapes, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        for (const QBrush& layer : layers) {
            // Patterns keep to the device's pixel grid.
            if (IsPatternStyle(layer.style())) {
                const QTransform world = p.transform();
                p.resetTransform();
                p.fillPath(world.map(area), layer);
                p.setTransform(world);
            } else {
                p.fillPath(area, layer);
            }
        }
    });
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    QPainterPath path(QPointF(x1, y1));
    path.lineTo(x2, y2);
    return Stroke(pen, path);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count)
{
    GraphicsPath path;
    if (!points || count < 2)
        return SetStatus(InvalidParameter);
    path.AddLines(points, count);
    return Stroke(pen, path.Q());
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count)
{
    if (!points || count < 2)
        return SetStatus(InvalidParameter);
    std::vector<PointF> f(points, points + count);
    return DrawLines(pen, f.data(), count);
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    return Stroke(pen, RectPath(QRectF(x, y, width, height)));
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    QPainterPath path;
    path.addEllipse(QRectF(x, y, width, height));
    return Stroke(pen, path);
}

Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep)
{
    GraphicsPath path;
    if (path.AddArc(x, y, width, height, start, sweep) != Ok)
        return SetStatus(InvalidParameter);
    return Stroke(pen, path.Q());
}

Status Graphics::DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep)
{
    GraphicsPath path;
    if (path.AddPie(x, y, width, height, start, sweep) != Ok)
        return SetStatus(InvalidParameter);
    return Stroke(pen, path.Q());
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4)
{
    GraphicsPath path;
    path.AddBezier(p1, p2, p3, p4);
    return Stroke(pen, path.Q());
}

Status Graphics::DrawBeziers(const Pen* pen, const PointF* points, INT count)
{
    GraphicsPath path;
    if (path.AddBeziers(points, count) != Ok)
        return SetStatus(InvalidParameter);
    return Stroke(pen, path.Q());
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count)
{
    GraphicsPath path;
    if (path.AddPolygon(points, count) != Ok)
        return SetStatus(InvalidParameter);
    return Stroke(pen, path.Q());
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count)
{
    GraphicsPath path;
    if (path.AddPolygon(points, count) != Ok)
        return SetStatus(InvalidParameter);
    return Stroke(pen, path.Q());
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    if (!path)
        return SetStatus(InvalidParameter);
    return Stroke(pen, path->Q());
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    return Fill(brush, RectPath(QRectF(x, y, width, height)));
}

Status Graphics::FillRectangles(const Brush* brush, const RectF* rects, INT count)
{
    if (!rects || count < 1)
        return SetStatus(InvalidParameter);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (INT i = 0; i < count; ++i)
        path.addRect(QRectF(rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height));
    return Fill(brush, path);
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    QPainterPath path;
    path.addEllipse(QRectF(x, y, width, height));
    return Fill(brush, path);
}

Status Graphics::FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep)
{
    GraphicsPath path;
    if (path.AddPie(x, y, width, height, start, sweep) != Ok)
        return SetStatus(InvalidParameter);
    return Fill(brush, path.Q());
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode)
{
    GraphicsPath path(mode);
    if (path.AddPolygon(points, count) != Ok)
        return SetStatus(InvalidParameter);
    return Fill(brush, path.Q());
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode)
{
    GraphicsPath path(mode);
    if (path.AddPolygon(points, count) != Ok)
        return SetStatus(InvalidParameter);
    return Fill(brush, path.Q());
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    if (!path)
        return SetStatus(InvalidParameter);
    return Fill(brush, path->Q());
}

Status Graphics::DrawImagePart(Image* image, const QRectF& source, const QTransform& sourceToWorld)
{
    if (!image || image->Surface().isNull())
        return SetStatus(InvalidParameter);
    if (source.width() <= 0 || source.height() <= 0)
        return SetStatus(InvalidParameter);
    const QImage pixels = image->Logical();
    return Paint(Kind::Images, [&](QPainter& p) {
        p.setTransform(sourceToWorld * p.transform());
        p.drawImage(source, pixels, source);
    });
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y)
{
    if (!image)
        return SetStatus(InvalidParameter);
    // Physical size: an image of another resolution is scaled to this one.
    const REAL w = REAL(image->GetWidth()) * GetDpiX() / image->GetHorizontalResolution() / PageFactor();
    const REAL h = REAL(image->GetHeight()) * GetDpiY() / image->GetVerticalResolution() / PageFactor();
    return DrawImage(image, x, y, w, h);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height)
{
    if (!image)
        return SetStatus(InvalidParameter);
    return DrawImage(image, RectF(x, y, width, height), 0, 0, REAL(image->GetWidth()), REAL(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Image* image, const RectF& dest, REAL sx, REAL sy, REAL sw, REAL sh, Unit sourceUnit,
                           const void*, void*, void*)
{
    if (sourceUnit != UnitPixel)
        return SetStatus(NotImplemented);
    const PointF points[3] = {PointF(dest.X, dest.Y), PointF(dest.GetRight(), dest.Y), PointF(dest.X, dest.GetBottom())};
    return DrawImage(image, points, 3, sx, sy, sw, sh, sourceUnit);
}

Status Graphics::DrawImage(Image* image, const PointF* points, INT count)
{
    if (!image)
        return SetStatus(InvalidParameter);
    return DrawImage(image, points, count, 0, 0, REAL(image->GetWidth()), REAL(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Image* image, const PointF* points, INT count, REAL sx, REAL sy, REAL sw, REAL sh,
                           Unit sourceUnit, const void*, void*, void*)
{
    if (!image || !points || (count != 3 && count != 4) || !(sw > 0) || !(sh > 0))
        return SetStatus(InvalidParameter);
    if (count == 4 || sourceUnit != UnitPixel)
        return SetStatus(NotImplemented);
    const QPointF p0(points[0].X, points[0].Y), p1(points[1].X, points[1].Y), p2(points[2].X, points[2].Y);
    const QPointF across = (p1 - p0) / sw, down = (p2 - p0) / sh;
    // Source (sx, sy) lands on p0, the source's right edge on p1, its
    // bottom edge on p2.
    const QTransform map(across.x(), across.y(), down.x(), down.y(), p0.x() - sx * across.x() - sy * down.x(),
                         p0.y() - sx * across.y() - sy * down.y());
    return DrawImagePart(image, QRectF(sx, sy, sw, sh), map);
}

QString Graphics::TextOf(const WCHAR* text, INT length)
{
    if (length < 0)
        return QString::fromWCharArray(text);
    return QString::fromWCharArray(text, length);
}

QFont Graphics::WorldFont(const Font& font) const
{
    // The em size in world units: a font in world units is drawn through
    // the page transform like any shape; others have a physical size.
    const REAL em = font.GetUnit() == UnitWorld ? font.GetSize() : font.PixelSize(GetDpiY()) / PageFactor();
    return font.Q(em);
}

int Graphics::TextFlags(const StringFormat* format, bool wrap)
{
    const StringFormat& f = format ? *format : *StringFormat::GenericDefault();
    int flags = 0;
    switch (f.GetAlignment()) {
    case StringAlignmentCenter: flags |= Qt::AlignHCenter; break;
    case StringAlignmentFar: flags |= Qt::AlignRight; break;
    default: flags |= Qt::AlignLeft; break;
    }
    switch (f.GetLineAlignment()) {
    case StringAlignmentCenter: flags |= Qt::AlignVCenter; break;
    case StringAlignmentFar: flags |= Qt::AlignBottom; break;
    default: flags |= Qt::AlignTop; break;
    }
    if (wrap && !(f.GetFormatFlags() & StringFormatFlagsNoWrap))
        flags |= Qt::TextWordWrap;
    if (f.GetHotkeyPrefix() == HotkeyPrefixShow)
        flags |= Qt::TextShowMnemonic;
    else if (f.GetHotkeyPrefix() == HotkeyPrefixHide)
        flags |= Qt::TextHideMnemonic;
    return flags;
}

QRectF Graphics::LayoutOf(const RectF& layout, const StringFormat* format)
{
    const StringFormat& f = format ? *format : *StringFormat::GenericDefault();
    QRectF r(layout.X, layout.Y, layout.Width, layout.Height);
    // A side of 0 is no limit: the text is aligned about the origin.
    const auto place = [](qreal origin, StringAlignment a) {
        return a == StringAlignmentCenter ? origin - kUnlimited / 2 : a == StringAlignmentFar ? origin - kUnlimited : origin;
    };
    if (layout.Width <= 0) {
        r.setLeft(place(layout.X, f.GetAlignment()));
        r.setWidth(kUnlimited);
    }
    if (layout.Height <= 0) {
        r.setTop(place(layout.Y, f.GetLineAlignment()));
        r.setHeight(kUnlimited);
    }
    return r;
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush)
{
    if (!text || !font || !brush || !font->IsAvailable())
        return SetStatus(InvalidParameter);
    const QString s = TextOf(text, length);
    const QFont q = WorldFont(*font);
    const bool limited = layout.Width > 0;
    const int flags = TextFlags(format, limited);
    const QRectF area = LayoutOf(layout, format);
    const bool clip = layout.Width > 0 && layout.Height > 0 && !(format && (format->GetFormatFlags() & StringFormatFlagsNoClip));
    const std::vector<QBrush> layers = brush->Layers();
    return Paint(Kind::Text, [&](QPainter& p) {
        if (clip)
            p.setClipRect(area, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        p.setFont(q);
        p.setPen(QPen(layers.empty() ? QBrush() : layers.back(), 0));
        QString shown = s;
        const StringTrimming trimming = format ? format->GetTrimming() : StringTrimmingCharacter;
        if (!(flags & Qt::TextWordWrap) && limited &&
            (trimming == StringTrimmingEllipsisCharacter || trimming == StringTrimmingEllipsisWord ||
             trimming == StringTrimmingEllipsisPath)) {
            const Qt::TextElideMode mode = trimming == StringTrimmingEllipsisPath ? Qt::ElideMiddle : Qt::ElideRight;
            shown = QFontMetricsF(q).elidedText(s, mode, area.width());
        }
        p.drawText(area, flags, shown);
    });
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush)
{
    return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush)
{
    return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* bounds, INT* codepointsFitted, INT* linesFilled) const
{
    if (!text || !font || !bounds || !font->IsAvailable())
        return SetStatus(InvalidParameter);
    const QString s = TextOf(text, length);
    const QFont q = WorldFont(*font);
    const QFontMetricsF metrics(q);
    const bool limited = layout.Width > 0;
    const QRectF area = LayoutOf(layout, format);
    QRectF r = metrics.boundingRect(area, TextFlags(format, limited), s);
    if (format && (format->GetFormatFlags() & StringFormatFlagsMeasureTrailingSpaces)) {
        // Qt leaves trailing spaces out of a line's width.
        qsizetype spaces = 0;
        while (spaces < s.size() && s[s.size() - 1 - spaces] == QLatin1Char(' '))
            ++spaces;
        r.setWidth(r.width() + metrics.horizontalAdvance(QString(spaces, QLatin1Char(' '))));
    }
    if (layout.Width > 0 && layout.Height > 0)
        r = r.intersected(area);
    *bounds = RectF(REAL(r.x()), REAL(r.y()), REAL(r.width()), REAL(r.height()));
    if (codepointsFitted)
        *codepointsFitted = INT(s.size());
    if (linesFilled)
        *linesFilled = s.isEmpty() ? 0 : std::max(1, INT(std::lround(r.height() / metrics.lineSpacing())));
    return Ok;
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout, RectF* bounds) const
{
    return MeasureString(text, length, font, layout, nullptr, bounds);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* bounds) const
{
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, bounds);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, RectF* bounds) const
{
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, bounds);
}

} // namespace Gdiplus
