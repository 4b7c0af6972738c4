#include "framework/gdi/GdiObject.h"

#include "common/buffers/SaturateToInt.h"

#include "framework/user/HandleTable.h"
#include "platform/MulDiv.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <cstring>
#include <limits>

namespace {

HandleTable<GdiObject>& Table()
{
    static HandleTable<GdiObject> table;
    return table;
}

constexpr long long kMaxBitmapBytes = 1LL << 30;
// Every bitmap is drawn and read through a 32-bit Qt image at some point,
// and Qt refuses images whose 32-bit rows would not fit an int.
constexpr LONG kMaxBitmapWidth = (std::numeric_limits<int>::max() - 31) / 32;

std::shared_ptr<GdiObject> MakePen(UINT style, int width, COLORREF color)
{
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_PEN;
    o->pen = LOGPEN{style, POINT{width, 0}, color};
    return o;
}

std::shared_ptr<GdiObject> MakeBrush(UINT style, COLORREF color)
{
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_BRUSH;
    o->brush = LOGBRUSH{style, color, 0};
    return o;
}

std::shared_ptr<GdiObject> MakeFont(LONG height, LONG weight, const wchar_t* face)
{
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_FONT;
    o->font.lfHeight = height;
    o->font.lfWeight = weight;
    o->font.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(o->font, face);
    return o;
}

// Builds the Qt view over the bitmap's own memory.
void AttachView(BitmapObject& b)
{
    uchar* data = b.bits.get();
    switch (b.bitCount) {
    case 32:
        b.view = QImage(data, b.width, b.height, b.stride, QImage::Format_ARGB32_Premultiplied);
        break;
    case 24:
        b.view = QImage(data, b.width, b.height, b.stride, QImage::Format_BGR888);
        break;
    case 16:
        b.view = QImage(data, b.width, b.height, b.stride, QImage::Format_RGB555);
        break;
    case 8:
    case 1: {
        b.view = QImage(data, b.width, b.height, b.stride, b.bitCount == 8 ? QImage::Format_Indexed8 : QImage::Format_Mono);
        QList<QRgb> table;
        for (const RGBQUAD& q : b.palette)
            table.push_back(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
        b.view.setColorTable(table);
        break;
    }
    default:
        b.view = QImage(); // 4-bit pixels are converted when drawn
        break;
    }
}

std::shared_ptr<BitmapObject> NewBitmap(LONG width, LONG height, WORD bitCount, bool bottomUp)
{
    if (width <= 0 || height <= 0 || width > kMaxBitmapWidth)
        return nullptr;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return nullptr;
    const long long stride = DibStride(width, bitCount);
    if (stride * height > kMaxBitmapBytes)
        return nullptr;
    auto b = std::make_shared<BitmapObject>();
    b->width = width;
    b->height = height;
    b->bitCount = bitCount;
    b->bottomUp = bottomUp;
    b->stride = static_cast<LONG>(stride);
    b->bits.reset(new (std::nothrow) BYTE[static_cast<size_t>(stride * height)]());
    if (!b->bits)
        return nullptr;
    return b;
}

HGDIOBJ AddBitmap(std::shared_ptr<BitmapObject> bitmap)
{
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_BITMAP;
    o->bitmap = std::move(bitmap);
    return GdiTable::Add(o);
}

} // namespace

QImage BitmapObject::Logical() const
{
    QImage image = view;
    if (bitCount == 4) {
        image = QImage(width, height, QImage::Format_RGB32);
        if (image.isNull())
            return {};
        for (LONG y = 0; y < height; ++y) {
            const BYTE* row = bits.get() + static_cast<size_t>(y) * stride;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (LONG x = 0; x < width; ++x) {
                const BYTE index = (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
                const RGBQUAD q = index < palette.size() ? palette[index] : RGBQUAD{0, 0, 0, 0};
                out[x] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
            }
        }
    }
    return bottomUp ? image.mirrored(false, true) : image;
}

namespace GdiTable {
HGDIOBJ Add(std::shared_ptr<GdiObject> object) { return reinterpret_cast<HGDIOBJ>(Table().Add(std::move(object))); }
std::shared_ptr<GdiObject> Find(HGDIOBJ handle)
{
    return handle ? Table().Find(reinterpret_cast<std::uint64_t>(handle)) : nullptr;
}
std::shared_ptr<GdiObject> Find(HGDIOBJ handle, DWORD type)
{
    auto o = Find(handle);
    return o && o->type == type ? o : nullptr;
}
bool Remove(HGDIOBJ handle) { return Table().Remove(reinterpret_cast<std::uint64_t>(handle)) != nullptr; }
} // namespace GdiTable

QColor QColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QPen QPenOf(const LOGPEN& pen, const std::vector<DWORD>* pattern)
{
    const UINT style = pen.lopnStyle & PS_STYLE_MASK;
    if (style == PS_NULL)
        return QPen(Qt::NoPen);
    QPen q(QColorOf(pen.lopnColor));
    q.setWidth(std::max<LONG>(pen.lopnWidth.x, 0)); // 0 and 1 are both one pixel
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    if ((pen.lopnStyle & PS_TYPE_MASK) == PS_GEOMETRIC) {
        switch (pen.lopnStyle & PS_ENDCAP_MASK) {
        case PS_ENDCAP_SQUARE:
            q.setCapStyle(Qt::SquareCap);
            break;
        case PS_ENDCAP_FLAT:
            q.setCapStyle(Qt::FlatCap);
            break;
        default:
            q.setCapStyle(Qt::RoundCap);
            break;
        }
        switch (pen.lopnStyle & PS_JOIN_MASK) {
        case PS_JOIN_BEVEL:
            q.setJoinStyle(Qt::BevelJoin);
            break;
        case PS_JOIN_MITER:
            q.setJoinStyle(Qt::MiterJoin);
            break;
        default:
            q.setJoinStyle(Qt::RoundJoin);
            break;
        }
    }
    switch (style) {
    case PS_DASH:
        q.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        q.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        q.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        q.setStyle(Qt::DashDotDotLine);
        break;
    case PS_ALTERNATE:
        q.setDashPattern({1.0, 1.0});
        break;
    case PS_USERSTYLE:
        if (pattern && !pattern->empty()) {
            // Qt counts dashes in pen widths, GDI in logical units.
            const qreal unit = std::max<qreal>(q.widthF(), 1.0);
            QList<qreal> dashes;
            for (DWORD length : *pattern)
                dashes.push_back(std::max<qreal>(length / unit, 0.001));
            if (dashes.size() % 2)
                dashes.push_back(dashes.back()); // Qt wants dash and gap pairs
            q.setDashPattern(dashes);
        }
        break;
    default:
        break;
    }
    return q;
}

QBrush QBrushOf(const GdiObject& brush)
{
    if (brush.brush.lbStyle == BS_NULL)
        return QBrush(Qt::NoBrush);
    if (!brush.patternImage.isNull())
        return QBrush(brush.patternImage);
    return QBrush(QColorOf(brush.brush.lbColor));
}

QFont QFontOf(const LOGFONTW& font, int dpi)
{
    std::wstring face = FaceNameOf(font);
    // The program's dialog faces are mapped to what the system has.
    if (face.empty() || face == L"MS Shell Dlg" || face == L"MS Shell Dlg 2" || face == L"Segoe UI" ||
        face == L"Tahoma" || face == L"MS Sans Serif" || face == L"System")
        face = L"DejaVu Sans";
    QFont q(QString::fromWCharArray(face.data(), static_cast<int>(face.size())));
    LONG height = font.lfHeight;
    if (height == 0)
        height = -MulDiv(8, dpi, 72);
    // Heights come from stored fonts too: the arithmetic is 64-bit and the
    // result stops at the int range.
    if (height < 0) {
        q.setPixelSize(SaturateToInt(-static_cast<long long>(height)));
    } else {
        // A positive height is the cell height (ascent + descent): scale the
        // em size so that the font's own cell matches it.
        QFont probe = q;
        probe.setPixelSize(static_cast<int>(height));
        const QFontMetrics metrics(probe);
        const int cell = std::max(metrics.ascent() + metrics.descent(), 1);
        q.setPixelSize(std::max(1, SaturateToInt(static_cast<long long>(height) * height / cell)));
    }
    q.setWeight(font.lfWeight == 0 ? QFont::Normal : static_cast<QFont::Weight>(std::clamp<LONG>(font.lfWeight, 100, 900)));
    q.setItalic(font.lfItalic != 0);
    q.setUnderline(font.lfUnderline != 0);
    q.setStrikeOut(font.lfStrikeOut != 0);
    q.setStyleStrategy(font.lfQuality == 3 /* NONANTIALIASED */ ? QFont::NoAntialias : QFont::PreferDefault);
    return q;
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style < 0 || style > PS_INSIDEFRAME)
        return nullptr;
    if (width > 1 && style >= PS_DASH && style <= PS_DASHDOTDOT)
        style = PS_SOLID;
    return GdiTable::Add(MakePen(static_cast<UINT>(style), width, color));
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles)
{
    const DWORD type = style & PS_TYPE_MASK;
    const DWORD kind = style & PS_STYLE_MASK;
    if (!brush || (type != PS_COSMETIC && type != PS_GEOMETRIC) || kind > PS_ALTERNATE ||
        (style & ~(PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK)) != 0)
        return nullptr;
    if (type == PS_COSMETIC && (width != 1 || brush->lbStyle != BS_SOLID))
        return nullptr;
    if (type == PS_GEOMETRIC && kind == PS_ALTERNATE)
        return nullptr;
    const bool user = kind == PS_USERSTYLE;
    if (user ? (styleCount == 0 || styleCount > 16 || !styles) : styleCount != 0)
        return nullptr;
    if (width > 0x7FFFFFFF)
        return nullptr;
    auto pen = MakePen(style, static_cast<int>(width), brush->lbColor);
    if (user)
        pen->penPattern.assign(styles, styles + styleCount);
    return GdiTable::Add(pen);
}

HBRUSH CreateSolidBrush(COLORREF color) { return GdiTable::Add(MakeBrush(BS_SOLID, color)); }

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto b = GdiTable::Find(bitmap, OBJ_BITMAP);
    if (!b)
        return nullptr;
    auto o = MakeBrush(3 /* BS_PATTERN */, 0);
    o->patternImage = b->bitmap->Logical().copy();
    return GdiTable::Add(o);
}

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    if (!font)
        return nullptr;
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_FONT;
    o->font = *font;
    return GdiTable::Add(o);
}

HGDIOBJ GetStockObject(int which)
{
    static const std::array<HGDIOBJ, 20> stock = [] {
        std::array<HGDIOBJ, 20> s{};
        auto add = [&](int index, std::shared_ptr<GdiObject> o) {
            o->stock = true;
            s[static_cast<size_t>(index)] = GdiTable::Add(std::move(o));
        };
        add(WHITE_BRUSH, MakeBrush(BS_SOLID, RGB(255, 255, 255)));
        add(LTGRAY_BRUSH, MakeBrush(BS_SOLID, RGB(192, 192, 192)));
        add(GRAY_BRUSH, MakeBrush(BS_SOLID, RGB(128, 128, 128)));
        add(DKGRAY_BRUSH, MakeBrush(BS_SOLID, RGB(64, 64, 64)));
        add(BLACK_BRUSH, MakeBrush(BS_SOLID, RGB(0, 0, 0)));
        add(NULL_BRUSH, MakeBrush(BS_NULL, 0));
        add(WHITE_PEN, MakePen(PS_SOLID, 0, RGB(255, 255, 255)));
        add(BLACK_PEN, MakePen(PS_SOLID, 0, RGB(0, 0, 0)));
        add(NULL_PEN, MakePen(PS_NULL, 0, 0));
        add(SYSTEM_FONT, MakeFont(16, FW_BOLD, L"System"));
        add(DEFAULT_GUI_FONT, MakeFont(-11, FW_NORMAL, L"MS Shell Dlg"));
        add(DC_BRUSH, MakeBrush(BS_SOLID, RGB(255, 255, 255)));
        add(DC_PEN, MakePen(PS_SOLID, 0, RGB(0, 0, 0)));
        return s;
    }();
    if (which < 0 || which >= static_cast<int>(stock.size()))
        return nullptr;
    return stock[static_cast<size_t>(which)];
}

BOOL DeleteObject(HGDIOBJ object)
{
    auto o = GdiTable::Find(object);
    if (!o)
        return FALSE;
    if (o->stock)
        return TRUE;
    // An object selected into a device context stays until deselected.
    if (o->selectedCount > 0)
        return FALSE;
    return GdiTable::Remove(object) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    auto o = GdiTable::Find(object);
    return o ? o->type : 0;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID out)
{
    auto o = GdiTable::Find(object);
    if (!o)
        return 0;
    auto copyOut = [&](const void* source, int bytes) {
        if (!out)
            return bytes;
        const int n = std::min(size, bytes);
        if (n <= 0)
            return 0;
        std::memcpy(out, source, static_cast<size_t>(n));
        return n;
    };
    switch (o->type) {
    case OBJ_PEN:
        return copyOut(&o->pen, sizeof(LOGPEN));
    case OBJ_BRUSH:
        return copyOut(&o->brush, sizeof(LOGBRUSH));
    case OBJ_FONT:
        return copyOut(&o->font, sizeof(LOGFONTW));
    case OBJ_BITMAP: {
        const BitmapObject& b = *o->bitmap;
        DIBSECTION ds{};
        ds.dsBm = BITMAP{0, b.width, b.height, b.stride, 1, b.bitCount, b.isDibSection ? b.bits.get() : nullptr};
        if (!b.isDibSection || size < static_cast<int>(sizeof(DIBSECTION)))
            return copyOut(&ds.dsBm, sizeof(BITMAP));
        ds.dsBmih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), b.width, b.bottomUp ? b.height : -b.height, 1, b.bitCount,
                                     BI_RGB, static_cast<DWORD>(b.stride * b.height), 0, 0,
                                     static_cast<DWORD>(b.palette.size()), 0};
        return copyOut(&ds, sizeof(DIBSECTION));
    }
    default:
        return 0;
    }
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits)
{
    if (planes != 1)
        return nullptr;
    // Device-dependent bitmaps are kept top-down; their rows are padded to
    // 2 bytes in the caller's data.
    auto b = NewBitmap(width, height, static_cast<WORD>(bitCount == 1 ? 1 : 32), false);
    if (!b)
        return nullptr;
    if (bitCount == 1)
        b->palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    AttachView(*b);
    if (bits && (bitCount == 1 || bitCount == 32)) {
        const LONG sourceStride = ((width * static_cast<LONG>(bitCount) + 15) / 16) * 2;
        for (int y = 0; y < height; ++y)
            std::memcpy(b->bits.get() + static_cast<size_t>(y) * b->stride,
                        static_cast<const BYTE*>(bits) + static_cast<size_t>(y) * sourceStride,
                        static_cast<size_t>(std::min(sourceStride, b->stride)));
    }
    return AddBitmap(b);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    auto b = NewBitmap(width, height, 32, false);
    if (!b)
        return nullptr;
    AttachView(*b);
    return AddBitmap(b);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    if (bits)
        *bits = nullptr;
    if (!info || section || usage != DIB_RGB_COLORS)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biHeight == 0 || h.biHeight == INT32_MIN ||
        (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS))
        return nullptr;
    const bool bottomUp = h.biHeight > 0;
    auto b = NewBitmap(h.biWidth, bottomUp ? h.biHeight : -h.biHeight, h.biBitCount, bottomUp);
    if (!b)
        return nullptr;
    b->isDibSection = true;
    if (h.biBitCount <= 8) {
        const DWORD maxColors = 1u << h.biBitCount;
        const DWORD colors = h.biClrUsed == 0 ? maxColors : std::min(h.biClrUsed, maxColors);
        const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
        b->palette.assign(table, table + colors);
    }
    AttachView(*b);
    if (bits)
        *bits = b->bits.get();
    return AddBitmap(b);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_REGION;
    const QRect r = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                          QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
    if (r.width() > 0 && r.height() > 0)
        o->region = QRegion(r);
    return GdiTable::Add(o);
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

namespace {
int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
} // namespace

int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode)
{
    auto d = GdiTable::Find(destination, OBJ_REGION);
    auto ra = GdiTable::Find(a, OBJ_REGION);
    auto rb = mode == RGN_COPY ? ra : GdiTable::Find(b, OBJ_REGION);
    if (!d || !ra || !rb)
        return RGN_ERROR;
    switch (mode) {
    case RGN_AND:
        d->region = ra->region.intersected(rb->region);
        break;
    case RGN_OR:
        d->region = ra->region.united(rb->region);
        break;
    case RGN_XOR:
        d->region = ra->region.xored(rb->region);
        break;
    case RGN_DIFF:
        d->region = ra->region.subtracted(rb->region);
        break;
    case RGN_COPY:
        d->region = ra->region;
        break;
    default:
        return RGN_ERROR;
    }
    return RegionKind(d->region);
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    auto r = GdiTable::Find(region, OBJ_REGION);
    return r && r->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* box)
{
    auto r = GdiTable::Find(region, OBJ_REGION);
    if (!r || !box)
        return RGN_ERROR;
    const QRect b = r->region.boundingRect();
    *box = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return RegionKind(r->region);
}

BOOL OffsetRgn(HRGN region, int dx, int dy)
{
    auto r = GdiTable::Find(region, OBJ_REGION);
    if (!r)
        return FALSE;
    r->region.translate(dx, dy);
    return TRUE;
}
