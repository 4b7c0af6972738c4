#pragma once
// A raster image in memory: made empty in a pixel format, read from a file
// or stream, copied from a GDI bitmap, or laid over memory the caller owns
// (a DIB section's bits: a negative stride walks a bottom-up layout).
#include "framework/gdiplus/Image.h"
#include "platform/BitmapRecords.h"

#include <vector>

namespace Gdiplus {

class Bitmap : public Image {
public:
    explicit Bitmap(const WCHAR* file, BOOL useIcm = FALSE);
    explicit Bitmap(IStream* stream, BOOL useIcm = FALSE);
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // Over the caller's memory when `scan0` is given (it must outlive the
    // bitmap); otherwise new memory with that layout.
    Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
    Bitmap(HBITMAP bitmap, HPALETTE palette);
    Bitmap(const BITMAPINFO* info, void* bits);

    static Bitmap* FromFile(const WCHAR* file, BOOL useIcm = FALSE) { return new Bitmap(file, useIcm); }
    static Bitmap* FromStream(IStream* stream, BOOL useIcm = FALSE) { return new Bitmap(stream, useIcm); }
    static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette) { return new Bitmap(bitmap, palette); }
    static Bitmap* FromBITMAPINFO(const BITMAPINFO* info, void* bits) { return new Bitmap(info, bits); }

    Bitmap* Clone(const Rect& rect, PixelFormat format) const;
    Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format) const
    {
        return Clone(Rect(x, y, width, height), format);
    }

    // A copy of the rectangle in the asked format (top-down, rows padded to
    // 4 bytes) until UnlockBits, which writes it back when the lock was for
    // writing. One lock at a time: a second is WrongState.
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
    Status UnlockBits(BitmapData* data);
    Status GetPixel(INT x, INT y, Color* color) const;
    Status SetPixel(INT x, INT y, const Color& color);
    Status SetResolution(REAL dpiX, REAL dpiY);
    // A new 32-bit top-down DIB section of the picture over `background`.
    Status GetHBITMAP(const Color& background, HBITMAP* bitmap) const;

private:
    Bitmap() = default;
    void FromGdiBitmap(HBITMAP bitmap);

    std::vector<BYTE> owned_;
    struct Lock {
        Rect rect;
        UINT flags = 0;
        PixelFormat format = PixelFormatUndefined;
        QImage pixels;
    };
    std::unique_ptr<Lock> lock_;
};

} // namespace Gdiplus
