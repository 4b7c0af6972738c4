#include "framework/gdi/Icons.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/res/Resources.h"
#include "framework/user/HandleTable.h"
#include "framework/user/Metrics.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include <cstring>
#include <map>
#include <limits>

namespace {

struct IconObject {
    QImage image; // premultiplied ARGB, row 0 on top
    bool isIcon = true;
    bool shared = false; // a system icon: DestroyIcon leaves it
};

HandleTable<IconObject>& Icons()
{
    static HandleTable<IconObject> icons;
    return icons;
}

std::shared_ptr<IconObject> Find(HICON icon)
{
    return icon ? Icons().Find(reinterpret_cast<std::uint64_t>(icon)) : nullptr;
}

HICON Add(QImage image, bool isIcon)
{
    auto o = std::make_shared<IconObject>();
    o->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    o->isIcon = isIcon;
    return reinterpret_cast<HICON>(Icons().Add(std::move(o)));
}

// A DIB icon image: colour bits of half the header's height, then the
// one-bit AND mask (1 = transparent).
QImage DecodeDibIcon(const BYTE* bits, DWORD size)
{
    if (size < sizeof(BITMAPINFOHEADER))
        return {};
    BITMAPINFOHEADER h;
    std::memcpy(&h, bits, sizeof h);
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size || h.biWidth <= 0 || h.biWidth > 1024 ||
        h.biHeight <= 0 || h.biHeight > 2048 || h.biCompression != BI_RGB)
        return {};
    const int w = h.biWidth, height = h.biHeight / 2;
    const WORD bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return {};
    const size_t colors = bpp <= 8 ? (h.biClrUsed ? std::min<size_t>(h.biClrUsed, 1u << bpp) : 1u << bpp) : 0;
    const size_t xorOffset = h.biSize + colors * 4;
    const size_t xorStride = static_cast<size_t>(DibStride(w, bpp));
    const size_t andStride = static_cast<size_t>(DibStride(w, 1));
    const size_t andOffset = xorOffset + xorStride * height;
    const bool hasMask = andOffset + andStride * height <= size;
    if (xorOffset + xorStride * height > size)
        return {};
    const auto* palette = reinterpret_cast<const RGBQUAD*>(bits + h.biSize);
    QImage image(w, height, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = bits + xorOffset + xorStride * static_cast<size_t>(height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            RGBQUAD q{};
            switch (bpp) {
            case 32:
                q = RGBQUAD{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
                anyAlpha = anyAlpha || q.rgbReserved != 0;
                break;
            case 24:
                q = RGBQUAD{row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 0};
                break;
            case 8:
                q = row[x] < colors ? palette[row[x]] : RGBQUAD{};
                break;
            case 4: {
                const BYTE index = (x & 1) ? (row[x / 2] & 0xF) : (row[x / 2] >> 4);
                q = index < colors ? palette[index] : RGBQUAD{};
                break;
            }
            default: {
                const BYTE index = (row[x / 8] >> (7 - x % 8)) & 1;
                q = index < colors ? palette[index] : RGBQUAD{};
                break;
            }
            }
            out[x] = qRgba(q.rgbRed, q.rgbGreen, q.rgbBlue, q.rgbReserved);
        }
    }
    if (!anyAlpha) {
        // No alpha channel: the AND mask says what shows.
        for (int y = 0; y < height; ++y) {
            const BYTE* mask = hasMask ? bits + andOffset + andStride * static_cast<size_t>(height - 1 - y) : nullptr;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const bool transparent = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
                out[x] = transparent ? 0 : (out[x] | 0xFF000000u);
            }
        }
    }
    return image;
}

int DefaultIconSize() { return GetSystemMetrics(SM_CXICON); }

} // namespace

bool IconDirectoryFits(const BYTE* directory, size_t size)
{
    if (!directory || size < 6)
        return false;
    const WORD count = static_cast<WORD>(directory[4] | (directory[5] << 8));
    return 6 + static_cast<size_t>(count) * 14 <= size;
}

int LookupIconIdFromDirectoryEx(const BYTE* directory, BOOL, int cx, int cy, UINT flags)
{
    if (!directory)
        return 0;
    auto word = [&](size_t at) { return static_cast<WORD>(directory[at] | (directory[at + 1] << 8)); };
    if (word(0) != 0 || (word(2) != 1 && word(2) != 2))
        return 0;
    const WORD count = word(4);
    if (cx == 0 && cy == 0 && (flags & LR_DEFAULTSIZE))
        cx = cy = DefaultIconSize();
    if (cx == 0)
        cx = DefaultIconSize();
    if (cy == 0)
        cy = cx;
    int bestId = 0;
    long long bestScore = std::numeric_limits<long long>::max();
    for (WORD i = 0; i < count; ++i) {
        const BYTE* e = directory + 6 + static_cast<size_t>(i) * 14;
        const int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        const WORD bpp = static_cast<WORD>(e[6] | (e[7] << 8));
        const WORD id = static_cast<WORD>(e[12] | (e[13] << 8));
        // Exact sizes first, then the smallest larger one, then the largest
        // smaller one; the deepest colour among equals.
        long long score;
        if (w == cx && h == cy)
            score = 0;
        else if (w >= cx && h >= cy)
            score = 1000000LL + (w - cx) + (h - cy);
        else
            score = 2000000LL + (cx - w) + (cy - h);
        score = score * 64 + (64 - std::min<int>(bpp, 63));
        if (score < bestScore) {
            bestScore = score;
            bestId = id;
        }
    }
    return bestId;
}

HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL isIcon, DWORD, int cx, int cy, UINT flags)
{
    if (!bits || size < 8)
        return nullptr;
    QImage image;
    if (std::memcmp(bits, "\x89PNG", 4) == 0)
        image = QImage::fromData(bits, static_cast<int>(size), "PNG");
    else
        image = DecodeDibIcon(bits + (isIcon ? 0 : 4), isIcon ? size : size - 4);
    if (image.isNull())
        return nullptr;
    if (cx == 0 && cy == 0 && (flags & LR_DEFAULTSIZE))
        cx = cy = DefaultIconSize();
    if ((cx && cx != image.width()) || (cy && cy != image.height()))
        image = image.scaled(cx ? cx : image.width(), cy ? cy : image.height(), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return Add(image, isIcon != FALSE);
}

namespace {
HICON LoadIconSized(HINSTANCE module, LPCWSTR name, int cx, int cy, UINT flags)
{
    ResourceBytes group = FindResourceBytes(module, name, RT_GROUP_ICON);
    if (!group || !IconDirectoryFits(group.data, group.size))
        return nullptr;
    const int id = LookupIconIdFromDirectoryEx(group.data, TRUE, cx, cy, flags);
    ResourceBytes image = FindResourceBytes(module, MAKEINTRESOURCEW(static_cast<WORD>(id)), RT_ICON);
    return image ? CreateIconFromResourceEx(image.data, image.size, TRUE, 0x30000, cx, cy, flags) : nullptr;
}

// An .ico file: the best image for the size.
HICON LoadIconFile(const std::wstring& path, int cx, int cy, UINT flags)
{
    QFile file(QString::fromStdWString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > (16 << 20))
        return nullptr;
    const QByteArray data = file.readAll();
    const auto* bytes = reinterpret_cast<const BYTE*>(data.constData());
    if (data.size() < 6)
        return nullptr;
    const WORD count = static_cast<WORD>(bytes[4] | (bytes[5] << 8));
    if (6 + static_cast<qsizetype>(count) * 16 > data.size())
        return nullptr;
    // File entries are 16 bytes with an offset; build a group directory whose
    // ids are the entry numbers to reuse the size choice.
    std::vector<BYTE> directory(6 + static_cast<size_t>(count) * 14);
    std::memcpy(directory.data(), bytes, 6);
    for (WORD i = 0; i < count; ++i) {
        std::memcpy(directory.data() + 6 + i * 14, bytes + 6 + i * 16, 12);
        directory[6 + i * 14 + 12] = static_cast<BYTE>((i + 1) & 0xFF);
        directory[6 + i * 14 + 13] = static_cast<BYTE>((i + 1) >> 8);
    }
    const int chosen = LookupIconIdFromDirectoryEx(directory.data(), TRUE, cx, cy, flags) - 1;
    if (chosen < 0)
        return nullptr;
    const BYTE* entry = bytes + 6 + chosen * 16;
    const DWORD size = entry[8] | (entry[9] << 8) | (entry[10] << 16) | (static_cast<DWORD>(entry[11]) << 24);
    const DWORD offset = entry[12] | (entry[13] << 8) | (entry[14] << 16) | (static_cast<DWORD>(entry[15]) << 24);
    if (offset > static_cast<DWORD>(data.size()) || size > static_cast<DWORD>(data.size()) - offset)
        return nullptr;
    return CreateIconFromResourceEx(bytes + offset, size, TRUE, 0x30000, cx, cy, flags);
}
} // namespace

// The system icons come from the widget style's standard pixmaps.
static HICON SystemIcon(WORD id)
{
    QStyle::StandardPixmap pixmap;
    switch (id) {
    case IDI_APPLICATION:
        pixmap = QStyle::SP_DesktopIcon;
        break;
    case IDI_HAND:
        pixmap = QStyle::SP_MessageBoxCritical;
        break;
    case IDI_QUESTION:
        pixmap = QStyle::SP_MessageBoxQuestion;
        break;
    case IDI_EXCLAMATION:
        pixmap = QStyle::SP_MessageBoxWarning;
        break;
    case IDI_ASTERISK:
        pixmap = QStyle::SP_MessageBoxInformation;
        break;
    default:
        return nullptr;
    }
    static std::map<WORD, HICON> loaded; // GUI thread
    if (const auto it = loaded.find(id); it != loaded.end())
        return it->second;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    const int size = DefaultIconSize();
    QImage image = QApplication::style()->standardIcon(pixmap).pixmap(size, size).toImage();
    if (image.isNull())
        return nullptr;
    if (image.size() != QSize(size, size))
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    HICON icon = Add(image, true);
    if (auto o = Find(icon))
        o->shared = true;
    loaded[id] = icon;
    return icon;
}

HICON LoadIconW(HINSTANCE module, LPCWSTR name)
{
    if (!module && IS_INTRESOURCE(name))
        return SystemIcon(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
    return LoadIconSized(module, name, DefaultIconSize(), DefaultIconSize(), 0);
}

HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (type == IMAGE_BITMAP) {
        if (flags & LR_LOADFROMFILE) {
            if (!name || IS_INTRESOURCE(name))
                return nullptr;
            QFile file(QString::fromWCharArray(name));
            if (!file.open(QIODevice::ReadOnly) || file.size() > (512 << 20))
                return nullptr;
            const QByteArray data = file.readAll();
            if (data.size() < 14 || data[0] != 'B' || data[1] != 'M')
                return nullptr;
            return CreateBitmapFromPackedDib(reinterpret_cast<const BYTE*>(data.constData()) + 14,
                                             static_cast<size_t>(data.size() - 14));
        }
        return LoadBitmapW(module, name);
    }
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        if (flags & LR_LOADFROMFILE)
            return name && !IS_INTRESOURCE(name) ? LoadIconFile(name, cx, cy, flags) : nullptr;
        return LoadIconSized(module, name, cx, cy, flags);
    }
    return nullptr;
}

BOOL DestroyIcon(HICON icon)
{
    auto o = Find(icon);
    if (!o)
        return FALSE;
    return o->shared || Icons().Remove(reinterpret_cast<std::uint64_t>(icon)) ? TRUE : FALSE;
}

HICON CopyIcon(HICON icon)
{
    auto o = Find(icon);
    return o ? Add(o->image.copy(), o->isIcon) : nullptr;
}

QImage IconImage(HICON icon)
{
    auto o = Find(icon);
    return o ? o->image : QImage();
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH background, UINT flags)
{
    auto dc = DcTable::Find(hdc);
    auto o = Find(icon);
    if (!dc || !o)
        return FALSE;
    if (cx == 0)
        cx = o->image.width();
    if (cy == 0)
        cy = o->image.height();
    const QRect target(x, y, cx, cy);
    if (background) {
        RECT r{x, y, x + cx, y + cy};
        FillRect(hdc, &r, background);
    }
    DrawScope scope(*dc, target);
    if (!scope.Ok())
        return FALSE;
    QPainter& p = scope.Painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform, cx != o->image.width() || cy != o->image.height());
    if ((flags & DI_NORMAL) == DI_MASK) {
        QImage mask = o->image.convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < mask.height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(mask.scanLine(row));
            for (int col = 0; col < mask.width(); ++col)
                line[col] = qAlpha(line[col]) ? 0xFF000000u : 0xFFFFFFFFu;
        }
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(target, mask);
        return TRUE;
    }
    p.drawImage(target, o->image);
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }
