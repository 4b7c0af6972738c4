#include "framework/gdi/DeviceContext.h"
#include "framework/gdi/WorldTransform.h"

#include "framework/user/Messaging.h"
#include "framework/user/PaintSession.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"
#include "framework/user/WindowOverlay.h"
#include "framework/user/WindowThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

QRect QRectOf(int left, int top, int right, int bottom)
{
    return QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}
QRect QRectOf(const RECT& r) { return QRectOf(r.left, r.top, r.right, r.bottom); }

std::shared_ptr<DeviceContext> NewDc(DeviceContext::Kind kind)
{
    auto dc = std::make_shared<DeviceContext>();
    dc->kind = kind;
    dc->state.pen = GetStockObject(BLACK_PEN);
    dc->state.brush = GetStockObject(WHITE_BRUSH);
    dc->state.font = GetStockObject(SYSTEM_FONT);
    return dc;
}

void Select(DcState& state, HGDIOBJ& slot, HGDIOBJ object)
{
    (void)state;
    if (auto old = GdiTable::Find(slot))
        --old->selectedCount;
    slot = object;
    if (auto o = GdiTable::Find(object))
        ++o->selectedCount;
}

void ReleaseSelections(DeviceContext& dc)
{
    for (HGDIOBJ h : {dc.state.pen, dc.state.brush, dc.state.font, dc.state.bitmap})
        if (auto o = GdiTable::Find(h))
            --o->selectedCount;
    for (const DcState& s : dc.saved)
        for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap})
            if (auto o = GdiTable::Find(h))
                --o->selectedCount;
}

void RetainSelections(const DcState& s)
{
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap})
        if (auto o = GdiTable::Find(h))
            ++o->selectedCount;
}

bool PenIsNull(const DeviceContext& dc) { return dc.CurrentPen().style() == Qt::NoPen; }

int PenWidth(const DeviceContext& dc) { return std::max(1, dc.CurrentPen().width()); }

// Composition for pen drawing under the mix mode; false means draw nothing.
bool ApplyRop2(QPainter& p, int rop2, QColor& color)
{
    switch (rop2) {
    case R2_NOP:
        return false;
    case R2_BLACK:
        color = Qt::black;
        p.setCompositionMode(QPainter::CompositionMode_Source);
        return true;
    case R2_WHITE:
        color = Qt::white;
        p.setCompositionMode(QPainter::CompositionMode_Source);
        return true;
    case R2_XORPEN:
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        return true;
    case R2_NOTXORPEN:
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        return true;
    case R2_NOT:
        color = Qt::white;
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        return true;
    default:
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return true;
    }
}

// Pixels of a one-pixel line from a to b, leaving out b itself.
std::vector<QPoint> LinePixels(QPoint a, QPoint b)
{
    std::vector<QPoint> out;
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    while (x != b.x() || y != b.y()) {
        out.emplace_back(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return out;
}

void FillRegionRects(QPainter& p, const QRegion& region, const QBrush& brush)
{
    for (const QRect& r : region)
        p.fillRect(r, brush);
}

bool DrawLine(DeviceContext& dc, QPoint from, QPoint to)
{
    if (PenIsNull(dc))
        return true;
    const QPen pen = dc.CurrentPen();
    DrawScope scope(dc, QRect(from, to).normalized().adjusted(-PenWidth(dc), -PenWidth(dc), PenWidth(dc), PenWidth(dc)));
    if (!scope.Ok())
        return false;
    QPainter& p = scope.Painter();
    QColor color = pen.color();
    if (!ApplyRop2(p, dc.state.rop2, color))
        return true;
    if (pen.width() <= 1 && pen.style() == Qt::SolidLine) {
        for (const QPoint& px : LinePixels(from, to))
            p.fillRect(QRect(px, QSize(1, 1)), color);
    } else {
        QPen wide = pen;
        wide.setColor(color);
        p.setPen(wide);
        p.drawLine(from, to);
    }
    return true;
}

QPainter::CompositionMode BlitMode(DWORD rop, bool& known)
{
    known = true;
    switch (rop) {
    case SRCCOPY:
        return QPainter::CompositionMode_Source;
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    case SRCAND:
        return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT:
        return QPainter::RasterOp_SourceXorDestination;
    case SRCERASE:
        return QPainter::RasterOp_SourceAndNotDestination;
    case NOTSRCCOPY:
        return QPainter::RasterOp_NotSource;
    case NOTSRCERASE:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case MERGEPAINT:
        return QPainter::RasterOp_NotSourceOrDestination;
    default:
        known = false;
        return QPainter::CompositionMode_Source;
    }
}

bool PatternOperation(DeviceContext& dc, const QRect& r, DWORD rop)
{
    DrawScope scope(dc, r);
    if (!scope.Ok())
        return false;
    QPainter& p = scope.Painter();
    switch (rop) {
    case PATCOPY:
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(r, dc.CurrentBrush());
        return true;
    case PATINVERT:
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(r, dc.CurrentBrush());
        return true;
    case DSTINVERT:
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(r, Qt::white);
        return true;
    case BLACKNESS:
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(r, Qt::black);
        return true;
    case WHITENESS:
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(r, Qt::white);
        return true;
    default:
        return false;
    }
}

bool HaveFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

std::wstring TextOf(LPCWSTR text, int length)
{
    if (!text)
        return {};
    return length < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(length));
}

QString QStringOf(const std::wstring& text) { return QString::fromWCharArray(text.data(), static_cast<int>(text.size())); }

// Removes '&' prefixes ("&&" gives "&"); returns the index of the
// underlined character or -1.
QString StripPrefix(const QString& text, int* underline)
{
    QString out;
    *underline = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&')
                *underline = static_cast<int>(out.size());
        }
        out.append(text[i]);
    }
    return out;
}

HDC DcForWindow(HWND hwnd, bool whole)
{
    auto e = WindowTable::Find(hwnd);
    auto dc = NewDc(DeviceContext::Kind::Scratch);
    dc->hwnd = hwnd;
    RECT client{0, 0, 1, 1};
    QPoint offset;
    if (e) {
        GetClientRect(hwnd, &client);
        if (!whole)
            offset = QPoint(e->insets.left, e->insets.top);
        else
            client = RECT{0, 0, e->rect.right - e->rect.left, e->rect.bottom - e->rect.top};
    }
    PaintSession* session = e && e->host ? PaintSession::For(e->host.data()) : nullptr;
    if (session) {
        dc->kind = DeviceContext::Kind::Window;
        dc->widget = e->host.data();
        dc->clientOffset = offset;
        dc->paintRegion = session->Region();
    } else {
        // Outside painting there is nothing on screen to draw into: the
        // drawing goes to a surface of the window's size.
        dc->scratch = QImage(std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1), QImage::Format_RGB32);
        dc->scratch.fill(Qt::white);
        if (e && e->host) {
            dc->overlayPending = true;
            dc->overlayAt = offset;
        }
    }
    return DcTable::Add(dc);
}

} // namespace

HDC CreateCompatibleDC(HDC)
{
    auto dc = NewDc(DeviceContext::Kind::Memory);
    // A new memory DC holds a one-pixel monochrome bitmap.
    static HBITMAP defaultBitmap = [] {
        HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr);
        if (auto o = GdiTable::Find(b))
            o->stock = true;
        return b;
    }();
    Select(dc->state, dc->state.bitmap, defaultBitmap);
    return DcTable::Add(dc);
}

BOOL DeleteDC(HDC hdc)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return FALSE;
    ReleaseSelections(*dc);
    DcTable::Remove(hdc);
    if (dc->overlayPending && dc->overlayTaken && IsWindow(dc->hwnd))
        WindowOverlay::Commit(dc->hwnd, dc->overlayAt, dc->overlayPainted, dc->overlayScreen, dc->scratch);
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    return DcForWindow(hwnd, false);
}

HDC GetWindowDC(HWND hwnd)
{
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    return DcForWindow(hwnd, true);
}

int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc) ? 1 : 0; }

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    if (!IsWindow(hwnd) || !paint)
        return nullptr;
    HDC hdc = DcForWindow(hwnd, false);
    auto dc = DcTable::Find(hdc);
    *paint = PAINTSTRUCT{};
    paint->hdc = hdc;
    RECT client;
    GetClientRect(hwnd, &client);
    if (dc->kind == DeviceContext::Kind::Window) {
        const QRect r = dc->paintRegion.boundingRect().translated(-dc->clientOffset).intersected(QRectOf(client));
        paint->rcPaint = r.isEmpty() ? RECT{0, 0, 0, 0} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    } else {
        paint->rcPaint = client;
    }
    paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) { return paint ? DeleteDC(paint->hdc) : FALSE; }

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL)
{
    if (LRESULT r = 0; RunOnWindowThread(hwnd, [hwnd, copy = rect ? std::optional<RECT>(*rect) : std::nullopt] {
            return static_cast<LRESULT>(InvalidateRect(hwnd, copy ? &*copy : nullptr, TRUE));
        }, &r))
        return static_cast<BOOL>(r);
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return hwnd == nullptr;
    if (!e->host)
        return TRUE;
    // What was drawn outside painting lasts until its area is invalidated.
    const QRect area = rect ? QRectOf(*rect).translated(e->insets.left, e->insets.top) : QRect();
    QWidget* host = e->host.data();
    e.reset();
    WindowOverlay::Clear(hwnd, area);
    if (rect)
        host->update(area);
    else
        host->update();
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) { return IsWindow(hwnd); }

BOOL UpdateWindow(HWND hwnd)
{
    if (LRESULT r = 0; RunOnWindowThread(hwnd, [=] { return static_cast<LRESULT>(UpdateWindow(hwnd)); }, &r))
        return static_cast<BOOL>(r);
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return FALSE;
    // Paints what is invalid in the window's top-level host now, and only
    // that: a window whose update region is empty is left alone.
    if (e->host && e->host->isVisible()) {
        QWidget* top = e->host->window();
        e.reset();
        QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
    }
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    auto dc = DcTable::Find(hdc);
    auto o = GdiTable::Find(object);
    if (!dc || !o)
        return nullptr;
    HGDIOBJ old = nullptr;
    switch (o->type) {
    case OBJ_PEN:
        old = dc->state.pen;
        Select(dc->state, dc->state.pen, object);
        return old;
    case OBJ_BRUSH:
        old = dc->state.brush;
        Select(dc->state, dc->state.brush, object);
        return old;
    case OBJ_FONT:
        old = dc->state.font;
        Select(dc->state, dc->state.font, object);
        return old;
    case OBJ_BITMAP:
        // A bitmap goes into one memory DC at a time.
        if (dc->kind != DeviceContext::Kind::Memory || (o->selectedCount > 0 && !o->stock && dc->state.bitmap != object))
            return nullptr;
        old = dc->state.bitmap;
        Select(dc->state, dc->state.bitmap, object);
        return old;
    case OBJ_REGION:
        return reinterpret_cast<HGDIOBJ>(static_cast<ULONG_PTR>(SelectClipRgn(hdc, object)));
    default:
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return dc->state.pen;
    case OBJ_BRUSH:
        return dc->state.brush;
    case OBJ_FONT:
        return dc->state.font;
    case OBJ_BITMAP:
        return dc->state.bitmap;
    default:
        return nullptr;
    }
}

int SaveDC(HDC hdc)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return 0;
    RetainSelections(dc->state);
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int which)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return FALSE;
    const int count = static_cast<int>(dc->saved.size());
    const int index = which < 0 ? count + which : which - 1;
    if (index < 0 || index >= count)
        return FALSE;
    for (HGDIOBJ h : {dc->state.pen, dc->state.brush, dc->state.font, dc->state.bitmap})
        if (auto o = GdiTable::Find(h))
            --o->selectedCount;
    dc->state = dc->saved[static_cast<size_t>(index)];
    // The restored state's selections carry over from the saved copy; the
    // copies saved after it are released.
    for (int i = count - 1; i > index; --i)
        for (HGDIOBJ h : {dc->saved[i].pen, dc->saved[i].brush, dc->saved[i].font, dc->saved[i].bitmap})
            if (auto o = GdiTable::Find(h))
                --o->selectedCount;
    dc->saved.resize(static_cast<size_t>(index));
    return TRUE;
}

#define DC_SETTER(Name, Type, field, Fail)          \
    Type Name(HDC hdc, Type value)                  \
    {                                               \
        auto dc = DcTable::Find(hdc);               \
        if (!dc)                                    \
            return Fail;                            \
        Type old = dc->state.field;                 \
        dc->state.field = value;                    \
        return old;                                 \
    }
DC_SETTER(SetTextColor, COLORREF, textColor, CLR_INVALID)
DC_SETTER(SetBkColor, COLORREF, bkColor, CLR_INVALID)
DC_SETTER(SetBkMode, int, bkMode, 0)
DC_SETTER(SetROP2, int, rop2, 0)
DC_SETTER(SetTextAlign, UINT, textAlign, 0xFFFFFFFFu)
DC_SETTER(SetStretchBltMode, int, stretchMode, 0)
DC_SETTER(SetDCBrushColor, COLORREF, dcBrushColor, CLR_INVALID)
DC_SETTER(SetDCPenColor, COLORREF, dcPenColor, CLR_INVALID)
#undef DC_SETTER

COLORREF GetTextColor(HDC hdc)
{
    auto dc = DcTable::Find(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}
COLORREF GetBkColor(HDC hdc)
{
    auto dc = DcTable::Find(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}
int GetBkMode(HDC hdc)
{
    auto dc = DcTable::Find(hdc);
    return dc ? dc->state.bkMode : 0;
}
int GetROP2(HDC hdc)
{
    auto dc = DcTable::Find(hdc);
    return dc ? dc->state.rop2 : 0;
}

namespace {
BOOL SetPoint(HDC hdc, POINT DcState::*field, int x, int y, POINT* old, bool offset)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return FALSE;
    POINT& p = dc->state.*field;
    if (old)
        *old = p;
    p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
}
} // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) { return SetPoint(hdc, &DcState::viewportOrigin, x, y, old, false); }
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old)
{
    return SetPoint(hdc, &DcState::viewportOrigin, dx, dy, old, true);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old) { return SetPoint(hdc, &DcState::windowOrigin, x, y, old, false); }
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) { return SetPoint(hdc, &DcState::brushOrigin, x, y, old, false); }
BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) { return SetPoint(hdc, &DcState::position, x, y, old, false); }

BOOL GetViewportOrgEx(HDC hdc, POINT* origin)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !origin)
        return FALSE;
    *origin = dc->state.viewportOrigin;
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    auto dc = DcTable::Find(hdc);
    const int dpi = dc ? dc->Dpi() : 96;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    case BITSPIXEL: {
        const BitmapObject* b = dc ? dc->Bitmap() : nullptr;
        return b ? b->bitCount : 32;
    }
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case HORZRES:
    case VERTRES: {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen()) {
            const QRect g = app->primaryScreen()->geometry();
            return index == HORZRES ? g.width() : g.height();
        }
        return index == HORZRES ? 1920 : 1080;
    }
    case RASTERCAPS:
        return 0x0001 | 0x0008 | 0x0800; // bit blits, bitmaps over 64K, stretch blits
    default:
        return 0;
    }
}

namespace {
// The clip region in device coordinates, starting from the whole surface.
QRegion CurrentClip(const DeviceContext& dc)
{
    return dc.state.clip ? *dc.state.clip : QRegion(QRect(QPoint(0, 0), dc.DeviceSize()));
}
int ClipKind(const QRegion& r) { return r.isEmpty() ? NULLREGION : r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION; }
} // namespace

int SelectClipRgn(HDC hdc, HRGN region)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return RGN_ERROR;
    if (!region) {
        dc->state.clip.reset();
        return SIMPLEREGION;
    }
    auto r = GdiTable::Find(region, OBJ_REGION);
    if (!r)
        return RGN_ERROR;
    dc->state.clip = r->region; // a copy: the region object stays the caller's
    return ClipKind(*dc->state.clip);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return RGN_ERROR;
    const QRect device = dc->LogicalToDevice().mapRect(QRectOf(left, top, right, bottom));
    dc->state.clip = CurrentClip(*dc).intersected(device);
    return ClipKind(*dc->state.clip);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return RGN_ERROR;
    const QRect device = dc->LogicalToDevice().mapRect(QRectOf(left, top, right, bottom));
    dc->state.clip = CurrentClip(*dc).subtracted(device);
    return ClipKind(*dc->state.clip);
}

int GetClipBox(HDC hdc, RECT* box)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !box)
        return RGN_ERROR;
    const QRegion clip = CurrentClip(*dc);
    const QRect b = dc->LogicalToDevice().inverted().mapRect(clip.boundingRect());
    *box = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return ClipKind(clip);
}

BOOL LineTo(HDC hdc, int x, int y)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return FALSE;
    const QPoint from(dc->state.position.x, dc->state.position.y);
    dc->state.position = POINT{x, y};
    return DrawLine(*dc, from, QPoint(x, y)) ? TRUE : FALSE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    for (int i = 1; i < count; ++i)
        DrawLine(*dc, QPoint(points[i - 1].x, points[i - 1].y), QPoint(points[i].x, points[i].y));
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    {
        DrawScope scope(*dc, polygon.boundingRect().adjusted(-1, -1, 1, 1));
        if (!scope.Ok())
            return FALSE;
        QPainter& p = scope.Painter();
        p.setPen(Qt::NoPen);
        p.setBrush(dc->CurrentBrush());
        p.drawPolygon(polygon, Qt::OddEvenFill);
    }
    // The outline closes the figure, each side leaving out its last pixel.
    Polyline(hdc, points, count);
    const POINT closing[2] = {points[count - 1], points[0]};
    Polyline(hdc, closing, 2);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return FALSE;
    const QRect outer = QRectOf(left, top, right, bottom);
    DrawScope scope(*dc, outer);
    if (!scope.Ok())
        return FALSE;
    QPainter& p = scope.Painter();
    const QBrush brush = dc->CurrentBrush();
    if (PenIsNull(*dc)) {
        // Without a pen the figure is one pixel smaller on the right and
        // at the bottom, unless the advanced mode includes those edges.
        const int inclusive = dc->state.graphicsMode == GM_ADVANCED ? 1 : 0;
        if (brush.style() != Qt::NoBrush)
            p.fillRect(outer.adjusted(0, 0, inclusive - 1, inclusive - 1), brush);
        return TRUE;
    }
    const int w = PenWidth(*dc);
    const QRect inner = outer.adjusted(w, w, -w, -w);
    if (brush.style() != Qt::NoBrush && !inner.isEmpty())
        p.fillRect(inner, brush);
    QColor color = dc->CurrentPen().color();
    if (ApplyRop2(p, dc->state.rop2, color))
        FillRegionRects(p, QRegion(outer).subtracted(QRegion(inner)), color);
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return FALSE;
    // A wide pen's outline is centred on the figure's edge.
    const int pen = PenIsNull(*dc) ? 0 : PenWidth(*dc);
    DrawScope scope(*dc, QRectOf(left, top, right, bottom).adjusted(-pen, -pen, pen, pen));
    if (!scope.Ok())
        return FALSE;
    QPainter& p = scope.Painter();
    p.setPen(dc->CurrentPen());
    p.setBrush(dc->CurrentBrush());
    p.drawRoundedRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1), width / 2.0, height / 2.0);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return FALSE;
    // A wide pen's outline is centred on the figure's edge.
    const int pen = PenIsNull(*dc) ? 0 : PenWidth(*dc);
    DrawScope scope(*dc, QRectOf(left, top, right, bottom).adjusted(-pen, -pen, pen, pen));
    if (!scope.Ok())
        return FALSE;
    QPainter& p = scope.Painter();
    p.setPen(dc->CurrentPen());
    p.setBrush(dc->CurrentBrush());
    // The advanced graphics mode includes the right and bottom edges.
    const int inclusive = dc->state.graphicsMode == GM_ADVANCED ? 1 : 0;
    p.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1 + inclusive, bottom - top - 1 + inclusive));
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    auto dc = DcTable::Find(hdc);
    auto b = GdiTable::Find(ResolveBrush(brush), OBJ_BRUSH);
    if (!dc || !rect || !b)
        return 0;
    const QRect r = QRectOf(*rect);
    DrawScope scope(*dc, r);
    if (!scope.Ok())
        return 0;
    scope.Painter().setCompositionMode(QPainter::CompositionMode_Source);
    scope.Painter().fillRect(r, QBrushOf(*b));
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    auto dc = DcTable::Find(hdc);
    auto b = GdiTable::Find(ResolveBrush(brush), OBJ_BRUSH);
    if (!dc || !rect || !b)
        return 0;
    const QRect r = QRectOf(*rect);
    DrawScope scope(*dc, r);
    if (!scope.Ok())
        return 0;
    FillRegionRects(scope.Painter(), QRegion(r).subtracted(QRegion(r.adjusted(1, 1, -1, -1))), QBrushOf(*b));
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect)
{
    auto dc = DcTable::Find(hdc);
    return dc && rect && PatternOperation(*dc, QRectOf(*rect), DSTINVERT) ? TRUE : FALSE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush)
{
    auto dc = DcTable::Find(hdc);
    auto r = GdiTable::Find(region, OBJ_REGION);
    auto b = GdiTable::Find(ResolveBrush(brush), OBJ_BRUSH);
    if (!dc || !r || !b)
        return FALSE;
    DrawScope scope(*dc, r->region.boundingRect());
    if (!scope.Ok())
        return FALSE;
    FillRegionRects(scope.Painter(), r->region, QBrushOf(*b));
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !rect)
        return FALSE;
    const QRect r = QRectOf(*rect);
    if (r.isEmpty())
        return TRUE;
    DrawScope scope(*dc, r);
    if (!scope.Ok())
        return FALSE;
    QPainter& p = scope.Painter();
    // Every other pixel of the frame, inverted: drawing it twice removes it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            p.fillRect(QRect(x, y, 1, 1), Qt::white);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        if (r.bottom() != r.top())
            dot(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        if (r.right() != r.left())
            dot(r.right(), y);
    }
    return TRUE;
}

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !rect)
        return FALSE;
    QRect r = QRectOf(*rect);
    DrawScope scope(*dc, r);
    if (!scope.Ok())
        return FALSE;
    QPainter& p = scope.Painter();
    auto band = [&](COLORREF topLeft, COLORREF bottomRight) {
        if (r.isEmpty())
            return;
        const QColor tl = QColorOf(topLeft), br = QColorOf(bottomRight);
        if (flags & BF_TOP)
            p.fillRect(QRect(r.left(), r.top(), r.width(), 1), tl);
        if (flags & BF_LEFT)
            p.fillRect(QRect(r.left(), r.top(), 1, r.height()), tl);
        if (flags & BF_BOTTOM)
            p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
        if (flags & BF_RIGHT)
            p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
        r.adjust((flags & BF_LEFT) ? 1 : 0, (flags & BF_TOP) ? 1 : 0, (flags & BF_RIGHT) ? -1 : 0,
                 (flags & BF_BOTTOM) ? -1 : 0);
    };
    if (edge & BDR_RAISEDOUTER)
        band(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    else if (edge & BDR_SUNKENOUTER)
        band(GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
    if (edge & BDR_RAISEDINNER)
        band(GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
    else if (edge & BDR_SUNKENINNER)
        band(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    constexpr UINT BF_ADJUST = 0x2000;
    if (flags & BF_ADJUST)
        *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    auto dc = DcTable::Find(hdc);
    return dc && PatternOperation(*dc, QRect(x, y, width, height).normalized(), rop) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh, DWORD rop)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return FALSE;
    const QRect target = QRect(x, y, width, height).normalized();
    bool known = false;
    const QPainter::CompositionMode mode = BlitMode(rop, known);
    if (!known)
        return PatternOperation(*dc, target, rop) ? TRUE : FALSE;
    auto src = DcTable::Find(source);
    if (!src)
        return FALSE;
    QImage image = src->SourceImage();
    if (image.isNull())
        return FALSE;
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        // Monochrome into colour: 0 bits take the text colour, 1 bits the
        // background colour of the destination.
        if (!(src->Bitmap() && src->Bitmap()->isDibSection)) {
            image = image.copy();
            image.setColorTable({QColorOf(dc->state.textColor).rgb(), QColorOf(dc->state.bkColor).rgb()});
        }
    }
    // Nothing to take or nothing to cover: Qt would read a zero source
    // extent as "to the edge of the image".
    if (width == 0 || height == 0 || sw == 0 || sh == 0)
        return TRUE;
    // A negative extent counts back from its origin; differing signs of the
    // source and destination extents mirror the picture.
    QRect sourceRect = QRect(src->ToDevice(QPoint(sx, sy)), QSize(sw, sh)).normalized();
    const bool mirrorX = (width < 0) != (sw < 0), mirrorY = (height < 0) != (sh < 0);
    if (mirrorX || mirrorY) {
        image = image.copy(sourceRect).mirrored(mirrorX, mirrorY);
        sourceRect = image.rect();
    } else if (src->Bitmap() && src->Bitmap() == dc->Bitmap()) {
        // Source and destination share memory: an overlapping move would
        // read rows it has already written.
        image = image.copy();
    }
    DrawScope scope(*dc, target);
    if (!scope.Ok())
        return FALSE;
    QPainter& p = scope.Painter();
    p.setCompositionMode(mode);
    p.setRenderHint(QPainter::SmoothPixmapTransform, dc->state.stretchMode == HALFTONE);
    p.drawImage(target, image, sourceRect);
    return TRUE;
}

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
{
    return StretchBlt(hdc, x, y, width, height, source, sx, sy, width, height, rop);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return CLR_INVALID;
    DrawScope scope(*dc, QRect(x, y, 1, 1));
    if (!scope.Ok())
        return CLR_INVALID;
    scope.Painter().setCompositionMode(QPainter::CompositionMode_Source);
    scope.Painter().fillRect(QRect(x, y, 1, 1), QColorOf(color));
    return color;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return CLR_INVALID;
    const QImage image = dc->SourceImage();
    const QPoint d = dc->ToDevice(QPoint(x, y));
    if (image.isNull() || !image.rect().contains(d))
        return CLR_INVALID;
    const QRgb px = image.pixel(d);
    return RGB(static_cast<BYTE>(qRed(px)), static_cast<BYTE>(qGreen(px)), static_cast<BYTE>(qBlue(px)));
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !tm || !HaveFonts())
        return FALSE;
    const QFont font = dc->CurrentFont();
    const QFontMetrics m(font);
    *tm = TEXTMETRICW{};
    tm->tmAscent = m.ascent();
    tm->tmDescent = m.descent();
    tm->tmHeight = m.ascent() + m.descent();
    tm->tmInternalLeading = std::max(0, tm->tmHeight - font.pixelSize());
    tm->tmExternalLeading = std::max(0, m.leading());
    tm->tmAveCharWidth = m.averageCharWidth();
    tm->tmMaxCharWidth = m.maxWidth();
    tm->tmWeight = font.weight();
    tm->tmDigitizedAspectX = dc->Dpi();
    tm->tmDigitizedAspectY = dc->Dpi();
    tm->tmFirstChar = u' ';
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = u'?';
    tm->tmBreakChar = u' ';
    tm->tmItalic = font.italic() ? 1 : 0;
    tm->tmUnderlined = font.underline() ? 1 : 0;
    tm->tmStruckOut = font.strikeOut() ? 1 : 0;
    tm->tmPitchAndFamily = 0x06; // variable pitch, vector font
    tm->tmCharSet = DEFAULT_CHARSET;
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, SIZE* size)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !size || !HaveFonts() || length < 0 || (!text && length > 0))
        return FALSE;
    const QFontMetrics m(dc->CurrentFont());
    *size = SIZE{m.horizontalAdvance(QStringOf(TextOf(text, length))), m.ascent() + m.descent()};
    return TRUE;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT*)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !HaveFonts())
        return FALSE;
    const QString s = QStringOf(TextOf(text, static_cast<int>(length)));
    const QFont font = dc->CurrentFont();
    const QFontMetrics m(font);
    const int width = m.horizontalAdvance(s);
    const int height = m.ascent() + m.descent();
    const UINT align = dc->state.textAlign;
    if (align & TA_UPDATECP) {
        x = dc->state.position.x;
        y = dc->state.position.y;
    }
    int left = x;
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (align & TA_RIGHT)
        left = x - width;
    int top = y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = y - m.ascent();
    else if (align & TA_BOTTOM)
        top = y - height;
    if (align & TA_UPDATECP)
        dc->state.position.x += width;
    const QRect box(left, top, width, height);
    const QRect area = rect ? QRectOf(*rect) : QRect();
    DrawScope scope(*dc, area.isNull() ? box : box.united(area));
    if (!scope.Ok())
        return FALSE;
    QPainter& p = scope.Painter();
    if ((options & ETO_OPAQUE) && rect)
        p.fillRect(area, QColorOf(dc->state.bkColor));
    if ((options & ETO_CLIPPED) && rect)
        p.setClipRect(area, Qt::IntersectClip);
    if (dc->state.bkMode == OPAQUE && !(options & ETO_OPAQUE))
        p.fillRect(box, QColorOf(dc->state.bkColor));
    p.setFont(font);
    p.setPen(QColorOf(dc->state.textColor));
    p.drawText(QPoint(left, top + m.ascent()), s);
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length)
{
    if (length < 0)
        return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

int DrawTextW(HDC hdc, LPCWSTR text, int length, RECT* rect, UINT format)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !rect || !HaveFonts())
        return 0;
    QString s = QStringOf(TextOf(text, length));
    int underline = -1;
    if (!(format & DT_NOPREFIX))
        s = StripPrefix(s, &underline);
    const QFont font = dc->CurrentFont();
    const QFontMetrics m(font);
    const QRect r = QRectOf(*rect);
    int flags = 0;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    if (format & DT_SINGLELINE)
        flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    else
        flags |= Qt::AlignTop;
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
        flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    if (format & DT_SINGLELINE)
        s.replace(u'\n', u' ').replace(u'\r', u' ');
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        s = m.elidedText(s, (format & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight, std::max(r.width(), 0));
    const QRect needed = m.boundingRect(QRect(r.left(), r.top(), (flags & Qt::TextWordWrap) ? r.width() : 1 << 20, 1 << 20),
                                        flags & ~(Qt::AlignVCenter | Qt::AlignBottom), s);
    const int height = std::max(needed.height(), m.height());
    if (format & DT_CALCRECT) {
        rect->right = rect->left + needed.width();
        rect->bottom = rect->top + height;
        return height;
    }
    // Unclipped text may lie wholly outside its rectangle.
    if (format & DT_NOCLIP)
        flags |= Qt::TextDontClip;
    DrawScope scope(*dc, (format & DT_NOCLIP) ? r.united(m.boundingRect(r, flags, s)) : r);
    if (!scope.Ok())
        return 0;
    QPainter& p = scope.Painter();
    if (!(format & DT_NOCLIP))
        p.setClipRect(r, Qt::IntersectClip);
    if (dc->state.bkMode == OPAQUE)
        p.fillRect(needed.intersected(r), QColorOf(dc->state.bkColor));
    QFont drawn = font;
    p.setFont(drawn);
    p.setPen(QColorOf(dc->state.textColor));
    p.drawText(r, flags, s);
    if (underline >= 0 && !(format & DT_HIDEPREFIX) && (format & DT_SINGLELINE)) {
        const QRect placed = m.boundingRect(r, flags, s);
        const int ux = placed.left() + m.horizontalAdvance(s.left(underline));
        const int uw = m.horizontalAdvance(s.mid(underline, 1));
        p.fillRect(QRect(ux, placed.top() + m.ascent() + 1, uw, 1), QColorOf(dc->state.textColor));
    }
    return height;
}
