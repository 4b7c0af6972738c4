#include "framework/gdi/DibTransfer.h"

#include "framework/gdi/DeviceContext.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A view of caller-owned DIB memory in logical (top-down) row order.
QImage LogicalImageOf(const void* bits, const BITMAPINFO* info)
{
    if (!bits || !info)
        return {};
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN ||
        (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS))
        return {};
    const bool bottomUp = h.biHeight > 0;
    const int height = bottomUp ? h.biHeight : -h.biHeight;
    const LONG stride = DibStride(h.biWidth, h.biBitCount);
    const auto* data = static_cast<const uchar*>(bits);
    const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
    auto colorTable = [&] {
        const DWORD colors = h.biClrUsed ? std::min<DWORD>(h.biClrUsed, 1u << h.biBitCount) : 1u << h.biBitCount;
        QList<QRgb> qtTable;
        for (DWORD i = 0; i < colors; ++i)
            qtTable.push_back(qRgb(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue));
        return qtTable;
    };
    QImage view;
    switch (h.biBitCount) {
    case 32:
        view = QImage(data, h.biWidth, height, stride, QImage::Format_RGB32);
        break;
    case 24:
        view = QImage(data, h.biWidth, height, stride, QImage::Format_BGR888);
        break;
    case 16: {
        // The masks follow a plain header and sit inside the longer ones.
        DWORD masks[3] = {0, 0, 0};
        if (h.biCompression == BI_BITFIELDS)
            std::memcpy(masks, reinterpret_cast<const BYTE*>(info) + sizeof(BITMAPINFOHEADER), sizeof masks);
        const bool rgb565 = masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F;
        view = QImage(data, h.biWidth, height, stride, rgb565 ? QImage::Format_RGB16 : QImage::Format_RGB555);
        break;
    }
    case 8:
    case 1:
        view = QImage(data, h.biWidth, height, stride, h.biBitCount == 8 ? QImage::Format_Indexed8 : QImage::Format_Mono);
        view.setColorTable(colorTable());
        break;
    case 4:
        // Qt has no 4-bit format: the indices are spread to one per byte.
        view = QImage(h.biWidth, height, QImage::Format_Indexed8);
        if (view.isNull())
            return {};
        for (int y = 0; y < height; ++y) {
            const uchar* row = data + static_cast<size_t>(y) * stride;
            uchar* out = view.scanLine(y);
            for (int x = 0; x < h.biWidth; ++x)
                out[x] = (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
        }
        view.setColorTable(colorTable());
        break;
    default:
        return {};
    }
    return bottomUp ? view.mirrored(false, true) : view;
}

QImage PremultipliedSourceOf(const DeviceContext& src)
{
    const BitmapObject* b = src.Bitmap();
    if (!b || b->bitCount != 32)
        return src.SourceImage();
    return b->bottomUp ? b->view.mirrored(false, true) : b->view;
}

} // namespace

BOOL AlphaBlend(HDC hdc, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                BLENDFUNCTION blend)
{
    auto dc = DcTable::Find(hdc);
    auto src = DcTable::Find(source);
    if (!dc || !src || width < 0 || height < 0 || sw < 0 || sh < 0 || blend.BlendOp != AC_SRC_OVER)
        return FALSE;
    QImage image = (blend.AlphaFormat & AC_SRC_ALPHA) ? PremultipliedSourceOf(*src) : src->SourceImage();
    const QRect from(src->ToDevice(QPoint(sx, sy)), QSize(sw, sh));
    if (image.isNull() || !image.rect().contains(from))
        return FALSE;
    QRect part = from;
    // Blending a bitmap onto itself must read the pixels as they were.
    if (src->Bitmap() && src->Bitmap() == dc->Bitmap()) {
        image = image.copy(from);
        part = image.rect();
    }
    DrawScope scope(*dc, QRect(x, y, width, height), false);
    if (!scope.Ok())
        return FALSE;
    QPainter& p = scope.Painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(blend.SourceConstantAlpha / 255.0);
    p.setRenderHint(QPainter::SmoothPixmapTransform, sw != width || sh != height);
    p.drawImage(QRect(x, y, width, height), image, part);
    return TRUE;
}

namespace {

// One triangle of a gradient fill: each pixel whose centre lies inside (or
// on an edge) gets the corners' colours weighted by its barycentric
// coordinates.
bool FillTriangle(DeviceContext& dc, const TRIVERTEX& a, const TRIVERTEX& b, const TRIVERTEX& c)
{
    // In doubles: the differences of LONG coordinates may not fit a LONG.
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y;
    const double area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    if (area == 0)
        return true;
    // Only the part the DC shows, so that huge coordinates cost nothing.
    const QRect visible = dc.LogicalToDevice().inverted().mapRect(QRect(QPoint(0, 0), dc.DeviceSize()));
    // Clamped before it becomes a QRect, whose width would overflow.
    const long long left = std::max<long long>(std::min({a.x, b.x, c.x}), visible.left());
    const long long top = std::max<long long>(std::min({a.y, b.y, c.y}), visible.top());
    const long long right = std::min<long long>(std::max({a.x, b.x, c.x}), visible.right());
    const long long bottom = std::min<long long>(std::max({a.y, b.y, c.y}), visible.bottom());
    if (left > right || top > bottom)
        return true;
    const QRect box(QPoint(static_cast<int>(left), static_cast<int>(top)), QPoint(static_cast<int>(right), static_cast<int>(bottom)));
    QImage piece(box.size(), QImage::Format_ARGB32);
    piece.fill(Qt::transparent);
    for (int y = 0; y < box.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
        const double py = box.top() + y + 0.5;
        for (int x = 0; x < box.width(); ++x) {
            const double px = box.left() + x + 0.5;
            const double wa = ((bx - px) * (cy - py) - (cx - px) * (by - py)) / area;
            const double wb = ((cx - px) * (ay - py) - (ax - px) * (cy - py)) / area;
            const double wc = 1.0 - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0)
                continue;
            auto channel = [&](COLOR16 ca, COLOR16 cb, COLOR16 cc) {
                return std::clamp(static_cast<int>(wa * ca + wb * cb + wc * cc) >> 8, 0, 255);
            };
            line[x] = qRgb(channel(a.Red, b.Red, c.Red), channel(a.Green, b.Green, c.Green), channel(a.Blue, b.Blue, c.Blue));
        }
    }
    DrawScope scope(dc, box);
    if (!scope.Ok())
        return false;
    scope.Painter().drawImage(box.topLeft(), piece);
    return true;
}

} // namespace

BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !vertices || !mesh || mode > GRADIENT_FILL_TRIANGLE)
        return FALSE;
    if (mode == GRADIENT_FILL_TRIANGLE) {
        const auto* triangles = static_cast<const GRADIENT_TRIANGLE*>(mesh);
        for (ULONG m = 0; m < meshCount; ++m) {
            const GRADIENT_TRIANGLE& t = triangles[m];
            if (t.Vertex1 >= vertexCount || t.Vertex2 >= vertexCount || t.Vertex3 >= vertexCount)
                return FALSE;
            if (!FillTriangle(*dc, vertices[t.Vertex1], vertices[t.Vertex2], vertices[t.Vertex3]))
                return FALSE;
        }
        return TRUE;
    }
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    for (ULONG m = 0; m < meshCount; ++m) {
        if (rects[m].UpperLeft >= vertexCount || rects[m].LowerRight >= vertexCount)
            return FALSE;
        const TRIVERTEX& a = vertices[rects[m].UpperLeft];
        const TRIVERTEX& b = vertices[rects[m].LowerRight];
        // The full rectangle sets the colour steps; only the part the DC
        // shows is filled, so huge rectangles cost nothing. 64-bit, since a
        // rectangle's width may not fit an int.
        const long long left = std::min(a.x, b.x), top = std::min(a.y, b.y);
        const long long right = std::max(a.x, b.x), bottom = std::max(a.y, b.y); // exclusive
        const QRect visible = dc->LogicalToDevice().inverted().mapRect(QRect(QPoint(0, 0), dc->DeviceSize()));
        const long long x0 = std::max<long long>(left, visible.left()), x1 = std::min<long long>(right, visible.right() + 1LL);
        const long long y0 = std::max<long long>(top, visible.top()), y1 = std::min<long long>(bottom, visible.bottom() + 1LL);
        if (x0 >= x1 || y0 >= y1)
            continue;
        const QRect shown(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
        DrawScope scope(*dc, shown);
        if (!scope.Ok())
            return FALSE;
        QPainter& p = scope.Painter();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const bool horizontal = mode == GRADIENT_FILL_RECT_H;
        const long long steps = horizontal ? right - left : bottom - top;
        // The colour runs from the first vertex's colour to the second's.
        const TRIVERTEX& from = horizontal ? (a.x <= b.x ? a : b) : (a.y <= b.y ? a : b);
        const TRIVERTEX& to = &from == &a ? b : a;
        const long long first = horizontal ? x0 - left : y0 - top;
        const long long last = horizontal ? x1 - left : y1 - top;
        for (long long i = first; i < last; ++i) {
            auto channel = [&](COLOR16 c0, COLOR16 c1) {
                const long long v = c0 + (static_cast<long long>(c1) - c0) * i / std::max(steps, 1LL);
                return static_cast<int>(v >> 8);
            };
            const QColor color(channel(from.Red, to.Red), channel(from.Green, to.Green), channel(from.Blue, to.Blue));
            const int at = static_cast<int>((horizontal ? left : top) + i);
            p.fillRect(horizontal ? QRect(at, shown.top(), 1, shown.height()) : QRect(shown.left(), at, shown.width(), 1),
                       color);
        }
    }
    return TRUE;
}

BOOL TransparentBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                    UINT transparent)
{
    auto dc = DcTable::Find(hdc);
    auto src = DcTable::Find(source);
    if (!dc || !src)
        return FALSE;
    QImage image = src->SourceImage();
    const QRect from(src->ToDevice(QPoint(sx, sy)), QSize(sw, sh));
    if (image.isNull() || !image.rect().contains(from))
        return FALSE;
    QImage piece = image.copy(from).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = QColorOf(transparent).rgb() & 0xFFFFFF;
    for (int row = 0; row < piece.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(piece.scanLine(row));
        for (int col = 0; col < piece.width(); ++col)
            line[col] = (line[col] & 0xFFFFFF) == key ? 0 : (line[col] | 0xFF000000u);
    }
    DrawScope scope(*dc, QRect(x, y, width, height));
    if (!scope.Ok())
        return FALSE;
    scope.Painter().drawImage(QRect(x, y, width, height), piece);
    return TRUE;
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || usage != DIB_RGB_COLORS)
        return 0;
    const QImage image = LogicalImageOf(bits, info);
    if (image.isNull())
        return 0;
    const bool bottomUp = info->bmiHeader.biHeight > 0;
    // The source rectangle whatever the signs of its extents; the signs
    // (mirroring) are left to StretchBlt.
    const int sourceWidth = std::abs(sw), sourceHeight = std::abs(sh);
    const int left = std::min(sx, sx + sw), near = std::min(sy, sy + sh);
    const QRect from(left, bottomUp ? image.height() - near - sourceHeight : near, sourceWidth, sourceHeight);
    if (from.isEmpty() || !image.rect().contains(from))
        return 0;
    HBITMAP copy = CreateCompatibleBitmap(nullptr, sourceWidth, sourceHeight);
    if (!copy)
        return 0;
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, copy);
    auto mem = DcTable::Find(memory);
    {
        DrawScope fill(*mem, QRect(0, 0, sourceWidth, sourceHeight));
        if (fill.Ok()) {
            fill.Painter().setCompositionMode(QPainter::CompositionMode_Source);
            fill.Painter().drawImage(QPoint(0, 0), image, from);
        }
    }
    const BOOL done = StretchBlt(hdc, x, y, width, height, memory, sw < 0 ? sourceWidth : 0, sh < 0 ? sourceHeight : 0,
                                 sw, sh, rop);
    SelectObject(memory, old);
    DeleteObject(copy);
    DeleteDC(memory);
    return done ? sourceHeight : 0;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT startScan, UINT scanLines,
                      const void* bits, const BITMAPINFO* info, UINT usage)
{
    if (!info)
        return 0;
    const LONG rows = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    if (startScan != 0 || static_cast<LONG>(scanLines) < rows)
        return 0;
    return StretchDIBits(hdc, x, y, static_cast<int>(width), static_cast<int>(height), sx, sy, static_cast<int>(width),
                         static_cast<int>(height), bits, info, usage, SRCCOPY)
               ? static_cast<int>(scanLines)
               : 0;
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    auto o = GdiTable::Find(bitmap, OBJ_BITMAP);
    if (!o || !info || usage != DIB_RGB_COLORS)
        return 0;
    const BitmapObject& b = *o->bitmap;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (!bits) {
        const WORD bpp = h.biBitCount ? h.biBitCount : static_cast<WORD>(b.bitCount == 32 ? 32 : 24);
        h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), b.width, b.height, 1, bpp, BI_RGB,
                             static_cast<DWORD>(DibStride(b.width, bpp) * b.height), 0, 0, 0, 0};
        return static_cast<int>(b.height);
    }
    if ((h.biBitCount != 32 && h.biBitCount != 24) || h.biWidth != b.width || h.biHeight == 0)
        return 0;
    const bool bottomUp = h.biHeight > 0;
    const LONG height = bottomUp ? h.biHeight : -h.biHeight;
    QImage source = b.Logical();
    if (b.bitCount == 32) {
        const QImage rgb(b.bits.get(), b.width, b.height, b.stride, QImage::Format_RGB32);
        source = b.bottomUp ? rgb.mirrored(false, true) : rgb;
    }
    const QImage logical = source.convertToFormat(h.biBitCount == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    if (logical.isNull())
        return 0;
    const LONG stride = DibStride(b.width, h.biBitCount);
    const UINT last = std::min<UINT>(start + lines, static_cast<UINT>(std::min<LONG>(height, b.height)));
    auto* out = static_cast<BYTE*>(bits);
    UINT copied = 0;
    for (UINT line = start; line < last; ++line, ++copied) {
        // Line numbers count from the bottom in a bottom-up request.
        const int sourceRow = bottomUp ? static_cast<int>(b.height - 1 - line) : static_cast<int>(line);
        BYTE* target = out + static_cast<size_t>(line - start) * stride;
        std::memcpy(target, logical.constScanLine(sourceRow), static_cast<size_t>(b.width) * h.biBitCount / 8);
        if (h.biBitCount == 32) // GDI hands out colour with alpha 0
            for (LONG px = 0; px < b.width; ++px)
                target[px * 4 + 3] = 0;
    }
    return static_cast<int>(copied);
}
