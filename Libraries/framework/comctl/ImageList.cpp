#include "framework/comctl/ImageList.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/gdi/GdiObject.h"
#include "framework/user/HandleTable.h"
#include "framework/user/SystemColors.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxImages = 1 << 16;

struct ImageListObject {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    int grow = 4;
    int count = 0;
    int capacity = 0;
    COLORREF background = CLR_NONE;
    HBITMAP bitmap = nullptr; // the DIB section holding the images
    BYTE* bits = nullptr;

    ~ImageListObject()
    {
        if (bitmap)
            DeleteObject(bitmap);
    }
    bool Masked() const { return (flags & ILC_MASK) != 0; }
    QImage Strip() const
    {
        return bits ? QImage(bits, cx, cy * capacity, cx * 4, QImage::Format_ARGB32_Premultiplied) : QImage();
    }
    // A view of one image's rows.
    QImage ImageView(int index) const
    {
        return QImage(bits + static_cast<size_t>(index) * cy * cx * 4, cx, cy, cx * 4,
                      QImage::Format_ARGB32_Premultiplied);
    }
};

// Lists die with their DIB sections, so the drawing-object table is made
// first and therefore outlives this one, also for lists that static
// objects destroy at exit.
HandleTable<ImageListObject>& Lists()
{
    static HandleTable<ImageListObject> lists = [] {
        GdiTable::Find(reinterpret_cast<HGDIOBJ>(std::uintptr_t{1}));
        return HandleTable<ImageListObject>();
    }();
    return lists;
}

// Every lookup, also of null, makes the tables (see Lists).
std::shared_ptr<ImageListObject> Find(HIMAGELIST list)
{
    auto& lists = Lists();
    return list ? lists.Find(reinterpret_cast<std::uint64_t>(list)) : nullptr;
}

HIMAGELIST AddList(std::shared_ptr<ImageListObject> object)
{
    return reinterpret_cast<HIMAGELIST>(Lists().Add(std::move(object)));
}

// Makes room for `wanted` images, keeping the present ones.
bool Reserve(ImageListObject& list, int wanted)
{
    if (wanted <= list.capacity)
        return true;
    if (wanted > kMaxImages)
        return false;
    const int capacity = std::min(kMaxImages, std::max(wanted, list.capacity + std::max(1, list.grow)));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = list.cx;
    info.bmiHeader.biHeight = -(list.cy * capacity);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap)
            DeleteObject(bitmap);
        return false;
    }
    const size_t imageBytes = static_cast<size_t>(list.cx) * list.cy * 4;
    std::memset(bits, 0, imageBytes * capacity);
    if (list.bits)
        std::memcpy(bits, list.bits, imageBytes * list.count);
    if (list.bitmap)
        DeleteObject(list.bitmap);
    list.bitmap = bitmap;
    list.bits = static_cast<BYTE*>(bits);
    list.capacity = capacity;
    return true;
}

// The pixels of a bitmap as premultiplied ARGB, row 0 on top. A 32-bit
// bitmap whose alpha is all zero (as GDI drawing leaves it) is opaque.
QImage BitmapPixels(HBITMAP handle)
{
    auto object = GdiTable::Find(handle, OBJ_BITMAP);
    if (!object || !object->bitmap)
        return {};
    const BitmapObject& bitmap = *object->bitmap;
    const QImage logical = bitmap.Logical();
    if (logical.isNull())
        return {};
    if (bitmap.bitCount != 32)
        return logical.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage pixels(logical.width(), logical.height(), QImage::Format_ARGB32_Premultiplied);
    bool anyAlpha = false;
    for (int y = 0; y < logical.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(logical.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        std::memcpy(out, in, static_cast<size_t>(logical.width()) * 4);
        for (int x = 0; x < logical.width() && !anyAlpha; ++x)
            anyAlpha = qAlpha(in[x]) != 0;
    }
    if (!anyAlpha) {
        for (int y = 0; y < pixels.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                line[x] |= 0xFF000000u;
        }
        return pixels;
    }
    // Colour above alpha would not be premultiplied; clamp it.
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const int a = qAlpha(line[x]);
            line[x] = qRgba(std::min(qRed(line[x]), a), std::min(qGreen(line[x]), a), std::min(qBlue(line[x]), a), a);
        }
    }
    return pixels;
}

// Clears what the mask marks transparent (a white, or 1, bit).
void ApplyMask(QImage& pixels, HBITMAP mask)
{
    auto object = GdiTable::Find(mask, OBJ_BITMAP);
    if (!object || !object->bitmap)
        return;
    const QImage bits = object->bitmap->Logical().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < std::min(bits.height(), pixels.height()); ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(bits.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < std::min(bits.width(), pixels.width()); ++x)
            if (qGray(m[x]) > 127)
                line[x] = 0;
    }
}

// Writes `count` images from `pixels` (premultiplied, cx * count wide) at
// `first`. Only a 32-bit list keeps partial transparency without a mask.
void Store(ImageListObject& list, int first, const QImage& pixels, int count)
{
    const bool keepAlpha = list.Masked() || (list.flags & 0xFE) == ILC_COLOR32;
    for (int i = 0; i < count; ++i) {
        QImage target = list.ImageView(first + i);
        for (int y = 0; y < list.cy; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(y)) + i * list.cx;
            auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (int x = 0; x < list.cx; ++x)
                out[x] = keepAlpha ? in[x] : (in[x] | 0xFF000000u);
        }
    }
}

int AddPixels(ImageListObject& list, QImage pixels)
{
    if (pixels.isNull() || pixels.width() < list.cx || pixels.height() < list.cy)
        return -1;
    pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int count = pixels.width() / list.cx;
    const int first = list.count;
    if (!Reserve(list, first + count))
        return -1;
    Store(list, first, pixels, count);
    list.count += count;
    return first;
}

QColor Opaque(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (cx <= 0 || cy <= 0 || cx > kMaxSide || cy > kMaxSide || initial < 0 || grow < 0)
        return nullptr;
    auto list = std::make_shared<ImageListObject>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->grow = std::max(1, grow);
    if (!Reserve(*list, std::max(1, std::min(initial, kMaxImages))))
        return nullptr;
    return AddList(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST list) { return list && Lists().Remove(reinterpret_cast<std::uint64_t>(list)); }

HIMAGELIST ImageList_Duplicate(HIMAGELIST handle)
{
    auto list = Find(handle);
    if (!list)
        return nullptr;
    auto copy = std::make_shared<ImageListObject>();
    copy->cx = list->cx;
    copy->cy = list->cy;
    copy->flags = list->flags;
    copy->grow = list->grow;
    copy->background = list->background;
    if (!Reserve(*copy, std::max(1, list->count)))
        return nullptr;
    std::memcpy(copy->bits, list->bits, static_cast<size_t>(list->cx) * list->cy * 4 * list->count);
    copy->count = list->count;
    return AddList(std::move(copy));
}

BOOL ImageList_Copy(HIMAGELIST destinationList, int destination, HIMAGELIST sourceList, int source, UINT flags)
{
    auto list = Find(destinationList);
    if (!list || destinationList != sourceList || (flags & ~ILCF_SWAP) != 0)
        return FALSE;
    if (destination < 0 || destination >= list->count || source < 0 || source >= list->count)
        return FALSE;
    if (destination == source)
        return TRUE;
    const size_t bytes = static_cast<size_t>(list->cx) * list->cy * 4;
    BYTE* to = list->bits + static_cast<size_t>(destination) * bytes;
    BYTE* from = list->bits + static_cast<size_t>(source) * bytes;
    if (flags & ILCF_SWAP)
        std::swap_ranges(to, to + bytes, from);
    else
        std::memcpy(to, from, bytes);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
    auto list = Find(handle);
    return list ? list->count : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST handle, UINT count)
{
    auto list = Find(handle);
    if (!list || count > static_cast<UINT>(kMaxImages) || !Reserve(*list, static_cast<int>(count)))
        return FALSE;
    const int wanted = static_cast<int>(count);
    for (int i = list->count; i < wanted; ++i)
        list->ImageView(i).fill(Qt::transparent);
    list->count = wanted;
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy)
{
    auto list = Find(handle);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color)
{
    auto list = Find(handle);
    if (!list)
        return CLR_NONE;
    return std::exchange(list->background, color);
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle)
{
    auto list = Find(handle);
    return list ? list->background : CLR_NONE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask)
{
    auto list = Find(handle);
    if (!list)
        return -1;
    QImage pixels = BitmapPixels(image);
    if (list->Masked() && mask)
        ApplyMask(pixels, mask);
    return AddPixels(*list, std::move(pixels));
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF maskColor)
{
    auto list = Find(handle);
    if (!list)
        return -1;
    QImage pixels = BitmapPixels(image);
    if (list->Masked()) {
        const QRgb key = qRgb(GetRValue(maskColor), GetGValue(maskColor), GetBValue(maskColor));
        for (int y = 0; y < pixels.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                if (qAlpha(line[x]) == 255 && (line[x] | 0xFF000000u) == key)
                    line[x] = 0;
        }
    }
    return AddPixels(*list, std::move(pixels));
}

BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP image, HBITMAP mask)
{
    auto list = Find(handle);
    if (!list || index < 0 || index >= list->count)
        return FALSE;
    QImage pixels = BitmapPixels(image);
    if (pixels.isNull() || pixels.width() < list->cx || pixels.height() < list->cy)
        return FALSE;
    if (list->Masked() && mask)
        ApplyMask(pixels, mask);
    Store(*list, index, pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied), 1);
    return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon)
{
    auto list = Find(handle);
    const QImage image = IconImage(icon);
    if (!list || image.isNull() || index < -1 || index >= list->count)
        return -1;
    const QImage scaled = image.size() == QSize(list->cx, list->cy)
                              ? image
                              : image.scaled(list->cx, list->cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (index == -1) {
        if (!Reserve(*list, list->count + 1))
            return -1;
        index = list->count++;
    }
    QImage target = list->ImageView(index);
    target.fill(Qt::transparent);
    QPainter p(&target);
    p.drawImage(QPoint(0, 0), scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return index;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index)
{
    auto list = Find(handle);
    if (!list || index < -1 || index >= list->count)
        return FALSE;
    if (index == -1) {
        list->count = 0;
        return TRUE;
    }
    const size_t imageBytes = static_cast<size_t>(list->cx) * list->cy * 4;
    std::memmove(list->bits + imageBytes * index, list->bits + imageBytes * (index + 1),
                 imageBytes * (list->count - index - 1));
    --list->count;
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style)
{
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST handle, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style)
{
    auto list = Find(handle);
    auto dc = DcTable::Find(hdc);
    if (!list || !dc || index < 0 || index >= list->count)
        return FALSE;
    const int width = dx > 0 ? std::min(dx, list->cx) : list->cx;
    const int height = dy > 0 ? std::min(dy, list->cy) : list->cy;
    QImage image = list->ImageView(index).copy(0, 0, width, height);

    if (style & ILD_MASK) {
        // The mask alone: black where the image is, white where it is not.
        for (int row = 0; row < image.height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
            for (int col = 0; col < image.width(); ++col)
                line[col] = qAlpha(line[col]) ? 0xFF000000u : 0xFFFFFFFFu;
        }
    } else {
        if (style & (ILD_BLEND25 | ILD_BLEND50)) {
            const COLORREF blend = foreground == CLR_DEFAULT || foreground == CLR_NONE ? GetSysColor(COLOR_HIGHLIGHT)
                                                                                        : foreground;
            QPainter p(&image);
            p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            p.setOpacity((style & ILD_BLEND50) ? 0.5 : 0.25);
            p.fillRect(image.rect(), Opaque(blend));
        }
        const COLORREF fill = background == CLR_DEFAULT ? list->background : background;
        if (!(style & ILD_TRANSPARENT) && fill != CLR_NONE && fill != CLR_DEFAULT) {
            QImage behind(image.size(), QImage::Format_ARGB32_Premultiplied);
            behind.fill(Opaque(fill));
            QPainter p(&behind);
            p.drawImage(QPoint(0, 0), image);
            p.end();
            image = behind;
        }
    }

    const QRect target(x, y, width, height);
    DrawScope scope(*dc, target);
    if (!scope.Ok())
        return FALSE;
    QPainter& p = scope.Painter();
    if (style & ILD_MASK)
        p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(target.topLeft(), image);
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT)
{
    auto list = Find(handle);
    if (!list || index < 0 || index >= list->count)
        return nullptr;
    // An icon resource image: a 32-bit DIB of twice the height (colour rows
    // bottom-up, then the AND mask).
    const int cx = list->cx, cy = list->cy;
    const QImage image = list->ImageView(index).convertToFormat(QImage::Format_ARGB32);
    const size_t xorStride = static_cast<size_t>(cx) * 4;
    const size_t andStride = static_cast<size_t>(((cx + 31) / 32) * 4);
    std::vector<BYTE> bytes(sizeof(BITMAPINFOHEADER) + xorStride * cy + andStride * cy, 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = cx;
    header.biHeight = cy * 2;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::memcpy(bytes.data(), &header, sizeof header);
    BYTE* colour = bytes.data() + sizeof header;
    BYTE* mask = colour + xorStride * cy;
    for (int y = 0; y < cy; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        BYTE* out = colour + xorStride * static_cast<size_t>(cy - 1 - y);
        BYTE* maskRow = mask + andStride * static_cast<size_t>(cy - 1 - y);
        for (int x = 0; x < cx; ++x) {
            out[x * 4] = static_cast<BYTE>(qBlue(line[x]));
            out[x * 4 + 1] = static_cast<BYTE>(qGreen(line[x]));
            out[x * 4 + 2] = static_cast<BYTE>(qRed(line[x]));
            out[x * 4 + 3] = static_cast<BYTE>(qAlpha(line[x]));
            if (qAlpha(line[x]) == 0)
                maskRow[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    }
    return CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x30000, cx, cy, 0);
}

QImage ImageListImage(HIMAGELIST handle, int index)
{
    auto list = Find(handle);
    if (!list || index < 0 || index >= list->count)
        return {};
    return list->ImageView(index).copy();
}
