#pragma once
// An image: pixels in a pixel format, a resolution, and the format it was
// read from. Reading checks what it is given: a missing file, a stream that
// fails, data of no known format or pixels too many to hold end in a status,
// never in a crash.
#include "framework/gdiplus/ImageCodecs.h"
#include "framework/ole/Stream.h"

#include <QImage>

namespace Gdiplus {

class Image : public GdiplusBase {
public:
    virtual ~Image() = default;
    // A new image, or one whose status (GetLastStatus) says why it is empty.
    static Image* FromFile(const WCHAR* file, BOOL useEmbeddedColorManagement = FALSE);
    static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    virtual Image* Clone() const;

    UINT GetWidth() const { return UINT(image_.width()); }
    UINT GetHeight() const { return UINT(image_.height()); }
    PixelFormat GetPixelFormat() const { return format_; }
    ImageType GetType() const { return image_.isNull() ? ImageTypeUnknown : ImageTypeBitmap; }
    REAL GetHorizontalResolution() const { return dpiX_; }
    REAL GetVerticalResolution() const { return dpiY_; }
    Status GetRawFormat(GUID* format) const;
    Status GetBounds(RectF* bounds, Unit* unit) const;

    Status Save(const WCHAR* file, const CLSID* encoder, const EncoderParameters* parameters = nullptr);
    Status Save(IStream* stream, const CLSID* encoder, const EncoderParameters* parameters = nullptr);

    // The pixels top-down in the Qt format of the pixel format (a copy when
    // the memory is bottom-up); empty while the image has none.
    QImage Logical() const { return bottomUp_ ? image_.mirrored(false, true) : image_; }
    // The memory itself, row 0 first; bottom-up memory shows the picture
    // upside down, which painting corrects with a flip.
    QImage& Surface() { return image_; }
    bool BottomUp() const { return bottomUp_; }

protected:
    Image() = default;
    // Reads `data` (named `what` for messages); Ok or the failure.
    Status Decode(const QByteArray& data);
    Status DecodeFile(const WCHAR* file);
    void Adopt(QImage image, PixelFormat format);

    QImage image_;
    PixelFormat format_ = PixelFormatUndefined;
    REAL dpiX_ = 96;
    REAL dpiY_ = 96;
    GUID rawFormat_ = GUID_NULL;
    bool bottomUp_ = false;
};

// The Qt format that holds a pixel format's memory layout exactly
// (Format_Invalid for 4-bit and unknown formats).
QImage::Format QFormatOf(PixelFormat format);

} // namespace Gdiplus
