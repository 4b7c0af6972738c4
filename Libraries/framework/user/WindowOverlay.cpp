#include "framework/user/WindowOverlay.h"

#include "framework/user/WindowEntry.h"

#include <QPainter>
#include <QWidget>

#include <map>

namespace {

// Overlays belong to the GUI thread, like the hosts they cover.
std::map<HWND, QImage>& Overlays()
{
    static std::map<HWND, QImage> overlays;
    return overlays;
}

thread_local int t_suppressed = 0; // rendering the painted content alone

QWidget* HostOf(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    return e ? e->host.data() : nullptr;
}

bool IsEmpty(const QImage& overlay)
{
    for (int y = 0; y < overlay.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
        for (int x = 0; x < overlay.width(); ++x)
            if (qAlpha(row[x]))
                return false;
    }
    return true;
}

} // namespace

namespace WindowOverlay {

QImage Render(HWND hwnd, const QRect& area, bool children)
{
    QWidget* host = HostOf(hwnd);
    if (!host)
        return QImage();
    const QRect part = area.isEmpty() ? host->rect() : area.intersected(host->rect());
    QImage image(part.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(host->palette().color(QPalette::Window));
    ++t_suppressed;
    QWidget::RenderFlags flags = QWidget::DrawWindowBackground;
    if (children)
        flags |= QWidget::DrawChildren;
    host->render(&image, QPoint(), QRegion(part), flags);
    --t_suppressed;
    return image;
}

QImage Painted(HWND hwnd, const QRect& area) { return Render(hwnd, area, true); }

QImage OnScreen(HWND hwnd, const QImage& painted, const QPoint& at)
{
    QImage screen = painted.convertToFormat(QImage::Format_RGB32);
    const auto it = Overlays().find(hwnd);
    if (it != Overlays().end()) {
        QPainter p(&screen);
        p.drawImage(-at, it->second);
    }
    return screen;
}

void Commit(HWND hwnd, const QPoint& at, const QImage& painted, const QImage& screen, const QImage& drawn)
{
    QWidget* host = HostOf(hwnd);
    if (!host || drawn.size() != screen.size() || painted.size() != screen.size())
        return;
    QImage& overlay = Overlays()[hwnd];
    if (overlay.size() != host->size()) {
        overlay = QImage(host->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
        overlay.fill(Qt::transparent);
    }
    const QImage d = drawn.convertToFormat(QImage::Format_RGB32);
    QRect changed;
    for (int y = 0; y < d.height(); ++y) {
        const int oy = y + at.y();
        if (oy < 0 || oy >= overlay.height())
            continue;
        const auto* drawnRow = reinterpret_cast<const QRgb*>(d.constScanLine(y));
        const auto* screenRow = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        const auto* paintedRow = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        auto* overlayRow = reinterpret_cast<QRgb*>(overlay.scanLine(oy));
        for (int x = 0; x < d.width(); ++x) {
            const int ox = x + at.x();
            if (ox < 0 || ox >= overlay.width() || (drawnRow[x] | 0xFF000000u) == (screenRow[x] | 0xFF000000u))
                continue;
            overlayRow[ox] = (drawnRow[x] | 0xFF000000u) == (paintedRow[x] | 0xFF000000u) ? 0u : (drawnRow[x] | 0xFF000000u);
            changed |= QRect(ox, oy, 1, 1);
        }
    }
    if (IsEmpty(overlay))
        Overlays().erase(hwnd);
    if (!changed.isEmpty())
        host->update(changed);
}

void Replay(HWND hwnd, QPainter& painter)
{
    if (t_suppressed)
        return;
    const auto it = Overlays().find(hwnd);
    if (it != Overlays().end())
        painter.drawImage(0, 0, it->second);
}

void Clear(HWND hwnd, const QRect& area)
{
    const auto it = Overlays().find(hwnd);
    if (it == Overlays().end())
        return;
    if (area.isEmpty()) {
        Overlays().erase(it);
        return;
    }
    QPainter p(&it->second);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(area, Qt::transparent);
    p.end();
    if (IsEmpty(it->second))
        Overlays().erase(it);
}

bool Has(HWND hwnd) { return Overlays().count(hwnd) != 0; }

} // namespace WindowOverlay
