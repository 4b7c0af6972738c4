#include "framework/user/LayeredWindows.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"

#include <QWidget>

#include <map>

namespace {

struct Layered {
    QImage image;
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
};

// Layered state belongs to the GUI thread, like the hosts.
std::map<HWND, Layered>& Table()
{
    static std::map<HWND, Layered> table;
    return table;
}

bool IsLayered(const WindowEntry& e) { return !e.parent && (e.exStyle & WS_EX_LAYERED) && e.host; }

QImage Blended(QImage image, COLORREF key, const BLENDFUNCTION* blend, DWORD flags)
{
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int constant = (flags & ULW_ALPHA) && blend ? blend->SourceConstantAlpha : 255;
    const bool perPixel = (flags & ULW_ALPHA) && blend && (blend->AlphaFormat & AC_SRC_ALPHA);
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb p = row[x];
            if (!perPixel || (flags & ULW_OPAQUE))
                p |= 0xFF000000u; // the bitmap's alpha does not count
            if ((flags & ULW_COLORKEY) && (p & 0xFFFFFFu) == (keyRgb & 0xFFFFFFu)) {
                row[x] = 0;
                continue;
            }
            if (constant != 255)
                p = qRgba(qRed(p) * constant / 255, qGreen(p) * constant / 255, qBlue(p) * constant / 255,
                          qAlpha(p) * constant / 255);
            row[x] = p;
        }
    }
    return image;
}

} // namespace

BOOL UpdateLayeredWindow(HWND hwnd, HDC, const POINT* at, const SIZE* size, HDC source, const POINT* sourceAt,
                         COLORREF key, const BLENDFUNCTION* blend, DWORD flags)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !IsLayered(*e))
        return FALSE;
    const RECT now = e->rect;
    e.reset();
    QImage image;
    if (source) {
        auto dc = DcTable::Find(source);
        const BitmapObject* bitmap = dc ? dc->Bitmap() : nullptr;
        if (!bitmap || bitmap->bitCount != 32)
            return FALSE;
        const QPoint from = sourceAt ? QPoint(sourceAt->x, sourceAt->y) : QPoint();
        const QSize wanted = size ? QSize(size->cx, size->cy) : QSize(bitmap->width, bitmap->height) - QSize(from.x(), from.y());
        const QRect part(from, wanted);
        if (wanted.isEmpty() || !QRect(0, 0, bitmap->width, bitmap->height).contains(part))
            return FALSE;
        QImage logical = bitmap->Logical();
        // The bitmap's bytes are premultiplied BGRA, whatever view Qt holds.
        image = QImage(logical.constBits(), logical.width(), logical.height(), static_cast<qsizetype>(logical.bytesPerLine()),
                       QImage::Format_ARGB32_Premultiplied)
                    .copy(part);
        image = Blended(image, key, blend, flags);
    }
    Layered& layered = Table()[hwnd];
    if (!image.isNull())
        layered.image = image;
    layered.key = key;
    layered.flags = flags;
    const LONG cx = size ? size->cx : now.right - now.left, cy = size ? size->cy : now.bottom - now.top;
    const LONG x = at ? at->x : now.left, y = at ? at->y : now.top;
    SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (auto entry = WindowTable::Find(hwnd); entry && entry->host)
        entry->host->update();
    return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !IsLayered(*e))
        return FALSE;
    Layered& layered = Table()[hwnd];
    layered.key = key;
    layered.alpha = alpha;
    layered.flags = flags;
    e->host->setWindowOpacity((flags & LWA_ALPHA) ? alpha / 255.0 : 1.0);
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags)
{
    const auto it = Table().find(hwnd);
    if (it == Table().end() || !IsWindow(hwnd))
        return FALSE;
    if (key)
        *key = it->second.key;
    if (alpha)
        *alpha = it->second.alpha;
    if (flags)
        *flags = it->second.flags;
    return TRUE;
}

QImage LayeredImageOf(HWND hwnd)
{
    const auto it = Table().find(hwnd);
    return it == Table().end() ? QImage() : it->second.image;
}

void ForgetLayeredWindow(HWND hwnd) { Table().erase(hwnd); }
