#include "framework/gdiplus/Image.h"

#include "framework/gdiplus/Bitmap.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <memory>

namespace Gdiplus {

namespace {

// Larger images are refused before any pixel memory is taken.
constexpr qint64 kMaxPixels = qint64(1) << 28;
constexpr ULONGLONG kMaxStreamBytes = ULONGLONG(1) << 30;

QString QPathOf(const WCHAR* file)
{
    return QString::fromWCharArray(file);
}

// The pixel format an image of Qt's format is reported in, and the Qt
// format that keeps it.
PixelFormat FormatOfRead(const QImage& image, QImage::Format* keep)
{
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        *keep = QImage::Format_Mono;
        return PixelFormat1bppIndexed;
    }
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Grayscale8) {
        *keep = QImage::Format_Indexed8;
        return PixelFormat8bppIndexed;
    }
    if (image.hasAlphaChannel()) {
        *keep = QImage::Format_ARGB32;
        return PixelFormat32bppARGB;
    }
    *keep = QImage::Format_BGR888;
    return PixelFormat24bppRGB;
}

} // namespace

QImage::Format QFormatOf(PixelFormat format)
{
    switch (format) {
    case PixelFormat1bppIndexed: return QImage::Format_Mono;
    case PixelFormat8bppIndexed: return QImage::Format_Indexed8;
    case PixelFormat16bppRGB555: return QImage::Format_RGB555;
    case PixelFormat16bppRGB565: return QImage::Format_RGB16;
    case PixelFormat24bppRGB: return QImage::Format_BGR888;
    case PixelFormat32bppRGB: return QImage::Format_RGB32;
    case PixelFormat32bppARGB: return QImage::Format_ARGB32;
    case PixelFormat32bppPARGB: return QImage::Format_ARGB32_Premultiplied;
    default: return QImage::Format_Invalid;
    }
}

void Image::Adopt(QImage image, PixelFormat format)
{
    image_ = std::move(image);
    format_ = format;
}

Status Image::Decode(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    if (!reader.canRead())
        return SetStatus(UnknownImageFormat);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
        return SetStatus(OutOfMemory);
    const QByteArray qtFormat = reader.format();
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return SetStatus(reader.error() == QImageReader::UnknownError ? OutOfMemory : UnknownImageFormat);
    // GIF pictures are palette pictures; the reader hands them out as RGB.
    if (qtFormat == "gif" && image.format() != QImage::Format_Indexed8)
        image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QImage::Format keep = QImage::Format_Invalid;
    const PixelFormat format = FormatOfRead(image, &keep);
    image = image.convertToFormat(keep);
    if (image.isNull())
        return SetStatus(OutOfMemory);
    if (image.dotsPerMeterX() > 0)
        dpiX_ = REAL(image.dotsPerMeterX() * 0.0254);
    if (image.dotsPerMeterY() > 0)
        dpiY_ = REAL(image.dotsPerMeterY() * 0.0254);
    rawFormat_ = codecs::FormatIdOf(qtFormat);
    Adopt(std::move(image), format);
    return Ok;
}

Status Image::DecodeFile(const WCHAR* file)
{
    if (!file)
        return SetStatus(InvalidParameter);
    QFile in(QPathOf(file));
    if (!in.exists())
        return SetStatus(FileNotFound);
    if (!in.open(QIODevice::ReadOnly))
        return SetStatus(AccessDenied);
    if (ULONGLONG(in.size()) > kMaxStreamBytes)
        return SetStatus(OutOfMemory);
    return Decode(in.readAll());
}

Image* Image::FromFile(const WCHAR* file, BOOL)
{
    return new Bitmap(file);
}

Image* Image::FromStream(IStream* stream, BOOL)
{
    return new Bitmap(stream);
}

Image* Image::Clone() const
{
    auto* copy = new Bitmap(image_.width(), image_.height(), format_ == PixelFormatUndefined ? PixelFormat32bppARGB : format_);
    copy->image_ = Logical().copy();
    copy->dpiX_ = dpiX_;
    copy->dpiY_ = dpiY_;
    copy->rawFormat_ = rawFormat_;
    return copy;
}

Status Image::GetRawFormat(GUID* format) const
{
    if (!format)
        return SetStatus(InvalidParameter);
    *format = rawFormat_;
    return Ok;
}

Status Image::GetBounds(RectF* bounds, Unit* unit) const
{
    if (!bounds || !unit)
        return SetStatus(InvalidParameter);
    *bounds = RectF(0, 0, REAL(image_.width()), REAL(image_.height()));
    *unit = UnitPixel;
    return Ok;
}

namespace {

Status Encode(const QImage& image, const CLSID* encoder, const EncoderParameters* parameters, QIODevice* device)
{
    if (!encoder || image.isNull())
        return InvalidParameter;
    const QByteArray format = codecs::WriterFormatOf(*encoder);
    if (format.isEmpty())
        return FileNotFound; // the platform's answer for an encoder it does not have
    QImageWriter writer(device, format);
    if (parameters) {
        for (UINT i = 0; i < parameters->Count; ++i) {
            const EncoderParameter& p = parameters->Parameter[i];
            if (p.Guid == EncoderQuality && p.NumberOfValues >= 1 && p.Value) {
                const ULONG quality = *static_cast<const ULONG*>(p.Value);
                if (quality > 100)
                    return InvalidParameter;
                writer.setQuality(int(quality));
            }
        }
    }
    // JPEG and BMP keep no alpha; what is transparent is written as black,
    // as the platform writes it.
    const QImage out = format == "png" ? image : image.convertToFormat(QImage::Format_RGB32);
    return writer.write(out) ? Ok : Win32Error;
}

} // namespace

Status Image::Save(const WCHAR* file, const CLSID* encoder, const EncoderParameters* parameters)
{
    if (!file)
        return SetStatus(InvalidParameter);
    QFile out(QPathOf(file));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return SetStatus(Win32Error);
    const Status s = Encode(Logical(), encoder, parameters, &out);
    out.close();
    if (s != Ok)
        out.remove();
    return SetStatus(s);
}

Status Image::Save(IStream* stream, const CLSID* encoder, const EncoderParameters* parameters)
{
    if (!stream)
        return SetStatus(InvalidParameter);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (const Status s = Encode(Logical(), encoder, parameters, &buffer); s != Ok)
        return SetStatus(s);
    const QByteArray& bytes = buffer.data();
    ULONG written = 0;
    if (FAILED(stream->Write(bytes.constData(), ULONG(bytes.size()), &written)) || written != ULONG(bytes.size()))
        return SetStatus(Win32Error);
    return Ok;
}

} // namespace Gdiplus
