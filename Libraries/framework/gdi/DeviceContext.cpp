#include "framework/gdi/DeviceContext.h"

#include "framework/user/HandleTable.h"
#include "framework/user/Window.h"
#include "framework/user/WindowOverlay.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cstring>

namespace {

HandleTable<DeviceContext>& Table()
{
    static HandleTable<DeviceContext> table;
    return table;
}

QTransform BaseTransform(const DeviceContext& dc)
{
    if (const BitmapObject* b = dc.Bitmap(); b && b->bottomUp)
        return QTransform(1, 0, 0, -1, 0, b->height); // logical row y is memory row h-1-y
    if (dc.kind == DeviceContext::Kind::Window)
        return QTransform::fromTranslate(dc.clientOffset.x(), dc.clientOffset.y());
    return QTransform();
}

// Qt's raster engine draws 32-bit bitmaps through an RGB32 view of their
// memory; the alpha of what it touches is then set back to 0, as GDI leaves
// it. Other depths are drawn on an RGB32 copy that is written back.
QImage PaintableSurface(BitmapObject& b, bool* direct)
{
    *direct = b.bitCount == 32;
    if (*direct)
        return QImage(b.bits.get(), b.width, b.height, b.stride, QImage::Format_RGB32);
    QImage logical = b.Logical();
    if (logical.isNull())
        return QImage();
    QImage copy = logical.convertToFormat(QImage::Format_RGB32);
    return b.bottomUp ? copy.mirrored(false, true) : copy; // memory row order, as the direct view
}

void WriteBack(BitmapObject& b, const QImage& surface)
{
    QImage converted;
    switch (b.bitCount) {
    case 24:
        converted = surface.convertToFormat(QImage::Format_BGR888);
        break;
    case 16:
        converted = surface.convertToFormat(QImage::Format_RGB555);
        break;
    case 8:
    case 1:
        converted = surface.convertToFormat(b.view.format(), b.view.colorTable(), Qt::ThresholdDither | Qt::AvoidDither);
        break;
    default:
        return; // 4-bit bitmaps are not drawn into
    }
    const size_t rowBytes = std::min<size_t>(static_cast<size_t>(b.stride), static_cast<size_t>(converted.bytesPerLine()));
    for (LONG y = 0; y < b.height; ++y)
        std::memcpy(b.bits.get() + static_cast<size_t>(y) * b.stride, converted.constScanLine(y), rowBytes);
}

} // namespace

namespace DcTable {
HDC Add(std::shared_ptr<DeviceContext> dc) { return reinterpret_cast<HDC>(Table().Add(std::move(dc))); }
std::shared_ptr<DeviceContext> Find(HDC dc) { return dc ? Table().Find(reinterpret_cast<std::uint64_t>(dc)) : nullptr; }
void Remove(HDC dc) { Table().Remove(reinterpret_cast<std::uint64_t>(dc)); }
} // namespace DcTable

BitmapObject* DeviceContext::Bitmap() const
{
    if (kind != Kind::Memory)
        return nullptr;
    auto o = GdiTable::Find(state.bitmap, OBJ_BITMAP);
    return o ? o->bitmap.get() : nullptr;
}

QSize DeviceContext::DeviceSize() const
{
    if (const BitmapObject* b = Bitmap())
        return QSize(b->width, b->height);
    if (kind == Kind::Window && widget)
        return widget->size();
    if (kind == Kind::Metafile)
        return metafileSize;
    return scratch.size();
}

QTransform DeviceContext::LogicalToDevice() const
{
    const QTransform origins = QTransform::fromTranslate(state.viewportOrigin.x - state.windowOrigin.x,
                                                         state.viewportOrigin.y - state.windowOrigin.y);
    if (state.world.isIdentity())
        return origins;
    // GDI transforms pixel positions, the painter pixel areas: the matrix
    // is applied about pixel centres so that a point lands on the pixel the
    // matrix names.
    return QTransform::fromTranslate(-0.5, -0.5) * state.world * QTransform::fromTranslate(0.5, 0.5) * origins;
}

QPoint DeviceContext::ToDevice(QPoint logical) const { return LogicalToDevice().map(logical); }

int DeviceContext::Dpi() const
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen())
        return qRound(app->primaryScreen()->logicalDotsPerInchY());
    return 96;
}

QPen DeviceContext::CurrentPen() const
{
    auto o = GdiTable::Find(state.pen, OBJ_PEN);
    if (!o)
        return QPen(Qt::NoPen);
    if (state.pen == GetStockObject(DC_PEN)) {
        LOGPEN p = o->pen;
        p.lopnColor = state.dcPenColor;
        return QPenOf(p);
    }
    return QPenOf(o->pen, &o->penPattern);
}

QBrush DeviceContext::CurrentBrush() const
{
    auto o = GdiTable::Find(state.brush, OBJ_BRUSH);
    if (!o)
        return QBrush(Qt::NoBrush);
    if (state.brush == GetStockObject(DC_BRUSH))
        return QBrush(QColorOf(state.dcBrushColor));
    return QBrushOf(*o);
}

QFont DeviceContext::CurrentFont() const
{
    auto o = GdiTable::Find(state.font, OBJ_FONT);
    if (!o)
        o = GdiTable::Find(GetStockObject(SYSTEM_FONT), OBJ_FONT);
    return QFontOf(o->font, Dpi());
}

QImage DeviceContext::SourceImage() const
{
    if (const BitmapObject* b = Bitmap()) {
        if (b->bitCount == 32) {
            // Alpha is not part of what GDI copies between colour surfaces.
            QImage rgb(b->bits.get(), b->width, b->height, b->stride, QImage::Format_RGB32);
            return b->bottomUp ? rgb.mirrored(false, true) : rgb;
        }
        return b->Logical();
    }
    if (kind == Kind::Scratch) {
        const_cast<DeviceContext*>(this)->TakeWindowContent();
        return scratch;
    }
    return QImage();
}

void DeviceContext::TakeWindowContent()
{
    if (!overlayPending || overlayTaken || !IsWindow(hwnd))
        return;
    overlayTaken = true;
    overlayPainted = WindowOverlay::Painted(hwnd, QRect(overlayAt, scratch.size()));
    if (overlayPainted.size() != scratch.size()) {
        overlayPending = false; // the window shows nothing to draw on
        return;
    }
    overlayScreen = WindowOverlay::OnScreen(hwnd, overlayPainted, overlayAt);
    scratch = overlayScreen.copy();
}

DrawScope::DrawScope(DeviceContext& dc, const QRect& bounds, bool gdiAlpha) : dc_(dc)
{
    QPaintDevice* device = nullptr;
    BitmapObject* bitmap = dc.Bitmap();
    if (bitmap && bitmap->bitCount == 32 && !gdiAlpha) {
        // A fresh view over the memory: painting on a shared QImage would
        // detach it and draw into a copy.
        surface_ = QImage(bitmap->bits.get(), bitmap->width, bitmap->height, bitmap->stride,
                          QImage::Format_ARGB32_Premultiplied);
        device = &surface_;
    } else if (bitmap) {
        surface_ = PaintableSurface(*bitmap, &direct_);
        if (!surface_.isNull())
            device = &surface_;
    } else if (dc.kind == DeviceContext::Kind::Window && dc.widget) {
        device = dc.widget.data();
    } else if (dc.kind == DeviceContext::Kind::Scratch && !dc.scratch.isNull()) {
        dc.TakeWindowContent();
        device = &dc.scratch;
    } else if (dc.kind == DeviceContext::Kind::Metafile) {
        device = &picture_;
    }
    if (!device || !painter_.begin(device))
        return;
    ok_ = true;
    if (dc.kind == DeviceContext::Kind::Window)
        painter_.setClipRegion(dc.paintRegion);
    const QTransform base = BaseTransform(dc);
    painter_.setTransform(base);
    if (dc.state.clip)
        painter_.setClipRegion(*dc.state.clip, dc.kind == DeviceContext::Kind::Window ? Qt::IntersectClip : Qt::ReplaceClip);
    const QTransform world = dc.LogicalToDevice() * base;
    painter_.setTransform(world);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrushOrigin(dc.state.brushOrigin.x, dc.state.brushOrigin.y);
    if (dc.kind == DeviceContext::Kind::Metafile)
        recordBounds_ = world.mapRect(bounds);

    if (bitmap && bitmap->bitCount == 32 && bitmap->isDibSection && gdiAlpha) {
        guarded_ = world.mapRect(bounds.adjusted(-2, -2, 2, 2)).intersected(QRect(0, 0, bitmap->width, bitmap->height));
        before_.reserve(static_cast<size_t>(guarded_.width()) * std::max(guarded_.height(), 0));
        for (int y = guarded_.top(); y <= guarded_.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(bitmap->bits.get() + static_cast<size_t>(y) * bitmap->stride);
            before_.insert(before_.end(), row + guarded_.left(), row + guarded_.left() + guarded_.width());
        }
    }
}

DrawScope::~DrawScope()
{
    if (!ok_)
        return;
    painter_.end();
    if (dc_.kind == DeviceContext::Kind::Metafile) {
        dc_.recorded.emplace_back(picture_.data(), static_cast<qsizetype>(picture_.size()));
        dc_.recordedBounds |= recordBounds_;
        return;
    }
    BitmapObject* bitmap = dc_.Bitmap();
    if (bitmap && !direct_)
        WriteBack(*bitmap, surface_);
    if (!bitmap || guarded_.isEmpty())
        return;
    size_t i = 0;
    for (int y = guarded_.top(); y <= guarded_.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bitmap->bits.get() + static_cast<size_t>(y) * bitmap->stride);
        for (int x = guarded_.left(); x <= guarded_.right(); ++x, ++i)
            if (row[x] != before_[i])
                row[x] &= 0x00FFFFFFu;
    }
}
