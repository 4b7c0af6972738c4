#pragma once
// The anti-aliased drawing surface: a graphics object on a device context
// (whatever is selected into it, a DIB section included) or on an image.
// Coordinates pass the world transform, then the page unit and scale, to
// device pixels; with the default pixel offset, pixel centres lie on whole
// coordinates, so a one-pixel line at y = 0 covers exactly row 0. Every
// call answers a status; a graphics whose target is gone answers
// InvalidParameter and draws nothing.
#include "framework/gdiplus/Bitmap.h"
#include "framework/gdiplus/Brush.h"
#include "framework/gdiplus/Font.h"
#include "framework/gdiplus/GraphicsPath.h"
#include "framework/gdiplus/Matrix.h"
#include "framework/gdiplus/Pen.h"
#include "framework/gdiplus/StringFormat.h"
#include "framework/win/WinDefs.h"

#include <QPainter>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Gdiplus {

// Units of a page unit in an inch (0 for the pixel units, which follow the
// device's dots per inch).
REAL UnitsPerInch(Unit unit);

class Graphics : public GdiplusBase {
public:
    explicit Graphics(HDC dc);
    // Not on indexed images (OutOfMemory, as the platform answers).
    explicit Graphics(Image* image);
    static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
    static Graphics* FromImage(Image* image) { return new Graphics(image); }
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The device context of a graphics made on one; null (NotImplemented)
    // for a graphics on an image.
    HDC GetHDC();
    void ReleaseHDC(HDC dc);
    void Flush() {}

    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return state_.smoothing; }
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const { return state_.compositing; }
    Status SetCompositingQuality(CompositingQuality quality);
    CompositingQuality GetCompositingQuality() const { return state_.compositingQuality; }
    Status SetPixelOffsetMode(PixelOffsetMode mode);
    PixelOffsetMode GetPixelOffsetMode() const { return state_.pixelOffset; }
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return state_.interpolation; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return state_.textHint; }
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return state_.pageUnit; }
    Status SetPageScale(REAL scale);
    REAL GetPageScale() const { return state_.pageScale; }
    REAL GetDpiX() const;
    REAL GetDpiY() const;
    // Device pixels in one page unit (unit and scale together).
    REAL PageFactor() const;

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    // Clips are given in world coordinates and kept in device pixels, so a
    // later transform does not move them.
    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace) { return SetClip(RectF(rect), mode); }
    Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
    // A GDI region in device pixels.
    Status SetClip(HRGN region, CombineMode mode = CombineModeReplace);
    Status IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const Rect& rect) { return SetClip(RectF(rect), CombineModeIntersect); }
    Status ExcludeClip(const RectF& rect) { return SetClip(rect, CombineModeExclude); }
    Status ExcludeClip(const Rect& rect) { return SetClip(RectF(rect), CombineModeExclude); }
    Status ResetClip();
    Status TranslateClip(REAL dx, REAL dy);
    Status GetClipBounds(RectF* rect) const;
    BOOL IsClipEmpty() const;
    BOOL IsVisible(REAL x, REAL y) const;

    GraphicsState Save();
    Status Restore(GraphicsState state);

    Status Clear(const Color& color);

    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) { return DrawLine(pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2)); }
    Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
    Status DrawLine(const Pen* pen, const Point& a, const Point& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height)
    {
        return DrawRectangle(pen, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status DrawRectangle(const Pen* pen, const RectF& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
    Status DrawRectangle(const Pen* pen, const Rect& r) { return DrawRectangle(pen, RectF(r)); }
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height)
    {
        return DrawEllipse(pen, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status DrawEllipse(const Pen* pen, const RectF& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }
    Status DrawEllipse(const Pen* pen, const Rect& r) { return DrawEllipse(pen, RectF(r)); }
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep);
    Status DrawArc(const Pen* pen, const RectF& r, REAL start, REAL sweep) { return DrawArc(pen, r.X, r.Y, r.Width, r.Height, start, sweep); }
    Status DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep);
    Status DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status DrawBeziers(const Pen* pen, const PointF* points, INT count);
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);

    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height)
    {
        return FillRectangle(brush, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status FillRectangle(const Brush* brush, const RectF& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
    Status FillRectangle(const Brush* brush, const Rect& r) { return FillRectangle(brush, RectF(r)); }
    Status FillRectangles(const Brush* brush, const RectF* rects, INT count);
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height)
    {
        return FillEllipse(brush, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status FillEllipse(const Brush* brush, const RectF& r) { return FillEllipse(brush, r.X, r.Y, r.Width, r.Height); }
    Status FillEllipse(const Brush* brush, const Rect& r) { return FillEllipse(brush, RectF(r)); }
    Status FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode = FillModeAlternate);
    Status FillPath(const Brush* brush, const GraphicsPath* path);

    // At the image's physical size (its resolution against the graphics').
    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, INT x, INT y) { return DrawImage(image, REAL(x), REAL(y)); }
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height)
    {
        return DrawImage(image, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status DrawImage(Image* image, const RectF& r) { return DrawImage(image, r.X, r.Y, r.Width, r.Height); }
    Status DrawImage(Image* image, const Rect& r) { return DrawImage(image, RectF(r)); }
    // Part of the image (source in pixels) into a rectangle.
    Status DrawImage(Image* image, const RectF& dest, REAL sx, REAL sy, REAL sw, REAL sh, Unit sourceUnit,
                     const void* attributes = nullptr, void* abort = nullptr, void* abortData = nullptr);
    Status DrawImage(Image* image, const Rect& dest, INT sx, INT sy, INT sw, INT sh, Unit sourceUnit,
                     const void* attributes = nullptr, void* abort = nullptr, void* abortData = nullptr)
    {
        return DrawImage(image, RectF(dest), REAL(sx), REAL(sy), REAL(sw), REAL(sh), sourceUnit, attributes, abort, abortData);
    }
    // Onto the parallelogram of three points: the image's top-left, top-right
    // and bottom-left corners. Four points are NotImplemented.
    Status DrawImage(Image* image, const PointF* points, INT count);
    Status DrawImage(Image* image, const PointF* points, INT count, REAL sx, REAL sy, REAL sw, REAL sh, Unit sourceUnit,
                     const void* attributes = nullptr, void* abort = nullptr, void* abortData = nullptr);

    // `length` -1 for a terminated string. In a layout rectangle (a width or
    // height of 0 is no limit), text wraps unless the format says NoWrap and
    // is clipped to the rectangle unless it says NoClip.
    Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                      const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const StringFormat* format,
                      const Brush* brush);
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                         RectF* bounds, INT* codepointsFitted = nullptr, INT* linesFilled = nullptr) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout, RectF* bounds) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const StringFormat* format,
                         RectF* bounds) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, RectF* bounds) const;

private:
    struct State {
        SmoothingMode smoothing = SmoothingModeNone;
        CompositingMode compositing = CompositingModeSourceOver;
        CompositingQuality compositingQuality = CompositingQualityDefault;
        PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
        InterpolationMode interpolation = InterpolationModeBilinear;
        TextRenderingHint textHint = TextRenderingHintSystemDefault;
        Unit pageUnit = UnitDisplay;
        REAL pageScale = 1.0f;
        QTransform world;
        std::optional<QPainterPath> clip; // device pixels; none is unclipped
    };
    enum class Kind { Shapes, Images, Text };

    // Opens a painter on the target with the state applied and runs `draw`
    // in world coordinates.
    Status Paint(Kind kind, const std::function<void(QPainter&)>& draw);
    QTransform WorldToDevice() const;
    Status CombineClip(const QPainterPath& device, CombineMode mode);
    Status Stroke(const Pen* pen, const QPainterPath& path);
    Status Fill(const Brush* brush, const QPainterPath& path);
    Status DrawImagePart(Image* image, const QRectF& source, const QTransform& sourceToWorld);
    // The text's layout rectangle and flags for Qt, in world units.
    QFont WorldFont(const Font& font) const;
    static int TextFlags(const StringFormat* format, bool wrap);
    static QRectF LayoutOf(const RectF& layout, const StringFormat* format);
    static QString TextOf(const WCHAR* text, INT length);

    HDC dc_ = nullptr;
    Image* image_ = nullptr;
    State state_;
    std::vector<std::pair<GraphicsState, State>> saved_;
    GraphicsState nextState_ = 1;
};

} // namespace Gdiplus
