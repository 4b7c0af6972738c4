#include "framework/gdiplus/Bitmap.h"
#include "framework/gdiplus/Brush.h"

#include "framework/gdi/GdiObject.h"

#include <QPainter>

#include <cstring>

namespace Gdiplus {

namespace {

constexpr INT kMaxSide = 1 << 16;

bool ValidSize(INT width, INT height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

QImage NewImage(INT width, INT height, PixelFormat format)
{
    QImage image(width, height, QFormatOf(format));
    if (image.isNull())
        return image;
    if (image.format() == QImage::Format_Indexed8) {
        QList<QRgb> grey(256);
        for (int i = 0; i < 256; ++i)
            grey[i] = qRgb(i, i, i);
        image.setColorTable(grey);
    } else if (image.format() == QImage::Format_Mono) {
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    }
    image.fill(0);
    return image;
}

} // namespace

Bitmap::Bitmap(const WCHAR* file, BOOL)
{
    DecodeFile(file);
}

Bitmap::Bitmap(IStream* stream, BOOL)
{
    if (!stream) {
        SetStatus(InvalidParameter);
        return;
    }
    // The image starts at the stream's position and runs to its end.
    ULONGLONG size = 0, position = 0;
    if (FAILED(stream->GetSize(&size)) || FAILED(stream->Seek(0, STREAM_SEEK_CUR, &position)) || position > size) {
        SetStatus(InvalidParameter);
        return;
    }
    if (size - position > (ULONGLONG(1) << 30)) {
        SetStatus(OutOfMemory);
        return;
    }
    QByteArray data;
    data.resize(qsizetype(size - position));
    ULONG read = 0;
    if (FAILED(stream->Read(data.data(), ULONG(data.size()), &read))) {
        SetStatus(Win32Error);
        return;
    }
    data.truncate(read);
    Decode(data);
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format)
{
    if (!ValidSize(width, height) || QFormatOf(format) == QImage::Format_Invalid) {
        SetStatus(InvalidParameter);
        return;
    }
    QImage image = NewImage(width, height, format);
    if (image.isNull()) {
        SetStatus(OutOfMemory);
        return;
    }
    Adopt(std::move(image), format);
}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0)
{
    const QImage::Format q = QFormatOf(format);
    const long long rowBytes = (static_cast<long long>(width) * GetPixelFormatSize(format) + 7) / 8;
    if (!scan0) {
        *this = Bitmap(width, height, format);
        return;
    }
    if (!ValidSize(width, height) || q == QImage::Format_Invalid || stride % 4 != 0 || std::abs(stride) < rowBytes) {
        SetStatus(InvalidParameter);
        return;
    }
    // A negative stride: scan0 is the top row and rows go down in memory;
    // the memory's first row is then the bottom one.
    BYTE* first = stride > 0 ? scan0 : scan0 + static_cast<long long>(height - 1) * stride;
    QImage image(first, width, height, std::abs(stride), q);
    if (q == QImage::Format_Indexed8) {
        QList<QRgb> grey(256);
        for (int i = 0; i < 256; ++i)
            grey[i] = qRgb(i, i, i);
        image.setColorTable(grey);
    }
    bottomUp_ = stride < 0;
    Adopt(std::move(image), format);
}

Bitmap::Bitmap(HBITMAP bitmap, HPALETTE)
{
    FromGdiBitmap(bitmap);
}

Bitmap::Bitmap(const BITMAPINFO* info, void* bits)
{
    if (!info || !bits || info->bmiHeader.biWidth <= 0 || info->bmiHeader.biHeight == 0) {
        SetStatus(InvalidParameter);
        return;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    void* dibBits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &dibBits, nullptr, 0);
    if (!dib || !dibBits) {
        SetStatus(InvalidParameter);
        return;
    }
    const size_t stride = ((static_cast<size_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    std::memcpy(dibBits, bits, stride * static_cast<size_t>(std::abs(h.biHeight)));
    FromGdiBitmap(dib);
    DeleteObject(dib);
}

void Bitmap::FromGdiBitmap(HBITMAP bitmap)
{
    const auto object = GdiTable::Find(bitmap, OBJ_BITMAP);
    if (!object || !object->bitmap) {
        SetStatus(InvalidParameter);
        return;
    }
    const BitmapObject& b = *object->bitmap;
    QImage logical = b.Logical();
    if (logical.isNull()) {
        SetStatus(OutOfMemory);
        return;
    }
    // A GDI bitmap has no alpha of its own: 32-bit ones come as RGB.
    switch (b.bitCount) {
    case 1: Adopt(logical.convertToFormat(QImage::Format_Mono), PixelFormat1bppIndexed); break;
    case 8: Adopt(logical.convertToFormat(QImage::Format_Indexed8), PixelFormat8bppIndexed); break;
    case 16: Adopt(logical.convertToFormat(QImage::Format_RGB555), PixelFormat16bppRGB555); break;
    case 24: Adopt(logical.convertToFormat(QImage::Format_BGR888), PixelFormat24bppRGB); break;
    default: Adopt(logical.convertToFormat(QImage::Format_RGB32), PixelFormat32bppRGB); break;
    }
}

Bitmap* Bitmap::Clone(const Rect& rect, PixelFormat format) const
{
    const QImage::Format q = QFormatOf(format);
    if (image_.isNull() || rect.IsEmptyArea() || rect.X < 0 || rect.Y < 0 || rect.GetRight() > image_.width() ||
        rect.GetBottom() > image_.height() || q == QImage::Format_Invalid ||
        (IsIndexedPixelFormat(format) && !IsIndexedPixelFormat(format_))) {
        auto* failed = new Bitmap();
        failed->SetStatus(InvalidParameter);
        return failed;
    }
    auto* copy = new Bitmap();
    copy->Adopt(Logical().copy(rect.X, rect.Y, rect.Width, rect.Height).convertToFormat(q), format);
    copy->dpiX_ = dpiX_;
    copy->dpiY_ = dpiY_;
    return copy;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data)
{
    if (!data || image_.isNull())
        return SetStatus(InvalidParameter);
    if (lock_)
        return SetStatus(WrongState);
    const Rect r = rect ? *rect : Rect(0, 0, image_.width(), image_.height());
    const QImage::Format q = QFormatOf(format);
    if (r.IsEmptyArea() || r.X < 0 || r.Y < 0 || r.GetRight() > image_.width() || r.GetBottom() > image_.height() ||
        q == QImage::Format_Invalid || (IsIndexedPixelFormat(format) && !IsIndexedPixelFormat(format_)) ||
        !(flags & (ImageLockModeRead | ImageLockModeWrite)))
        return SetStatus(InvalidParameter);
    auto lock = std::make_unique<Lock>();
    lock->rect = r;
    lock->flags = flags;
    lock->format = format;
    QImage pixels = Logical().copy(r.X, r.Y, r.Width, r.Height).convertToFormat(q);
    if (pixels.isNull())
        return SetStatus(OutOfMemory);
    if (flags & ImageLockModeUserInputBuf) {
        // The caller's buffer, filled with the pixels when reading.
        if (!data->Scan0 || data->Stride < pixels.bytesPerLine())
            return SetStatus(InvalidParameter);
        QImage user(static_cast<uchar*>(data->Scan0), r.Width, r.Height, data->Stride, q);
        if (flags & ImageLockModeRead)
            for (int y = 0; y < r.Height; ++y)
                std::memcpy(user.scanLine(y), pixels.constScanLine(y), size_t(pixels.bytesPerLine()));
        user.setColorTable(pixels.colorTable());
        pixels = user;
    }
    lock->pixels = pixels;
    data->Width = UINT(r.Width);
    data->Height = UINT(r.Height);
    data->Stride = INT(lock->pixels.bytesPerLine());
    data->PixelFormat = format;
    data->Scan0 = lock->pixels.bits();
    data->Reserved = 0;
    lock_ = std::move(lock);
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data)
{
    if (!data || !lock_)
        return SetStatus(WrongState);
    std::unique_ptr<Lock> lock = std::move(lock_);
    if (!(lock->flags & ImageLockModeWrite))
        return Ok;
    const QImage back = lock->pixels.convertToFormat(image_.format(), image_.colorTable());
    const Rect& r = lock->rect;
    for (int y = 0; y < r.Height; ++y) {
        const int row = bottomUp_ ? image_.height() - 1 - (r.Y + y) : r.Y + y;
        if (image_.depth() >= 8) {
            const int bytes = image_.depth() / 8;
            std::memcpy(image_.scanLine(row) + static_cast<size_t>(r.X) * bytes, back.constScanLine(y),
                        static_cast<size_t>(r.Width) * bytes);
        } else {
            for (int x = 0; x < r.Width; ++x)
                image_.setPixel(r.X + x, row, back.pixelIndex(x, y));
        }
    }
    return Ok;
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const
{
    if (!color || x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return SetStatus(InvalidParameter);
    const QColor c = image_.pixelColor(x, bottomUp_ ? image_.height() - 1 - y : y);
    *color = Color(BYTE(c.alpha()), BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color)
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height() || IsIndexedPixelFormat(format_))
        return SetStatus(InvalidParameter);
    image_.setPixelColor(x, bottomUp_ ? image_.height() - 1 - y : y, QColorOfArgb(color.GetValue()));
    return Ok;
}

Status Bitmap::SetResolution(REAL dpiX, REAL dpiY)
{
    if (!(dpiX > 0) || !(dpiY > 0))
        return SetStatus(InvalidParameter);
    dpiX_ = dpiX;
    dpiY_ = dpiY;
    return Ok;
}

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* bitmap) const
{
    if (!bitmap || image_.isNull())
        return SetStatus(InvalidParameter);
    *bitmap = nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image_.width();
    info.bmiHeader.biHeight = -image_.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits)
        return SetStatus(OutOfMemory);
    QImage target(static_cast<uchar*>(bits), image_.width(), image_.height(), image_.width() * 4,
                  QImage::Format_ARGB32_Premultiplied);
    target.fill(QColorOfArgb(background.GetValue()));
    QPainter painter(&target);
    painter.drawImage(0, 0, Logical());
    painter.end();
    *bitmap = dib;
    return Ok;
}

} // namespace Gdiplus
