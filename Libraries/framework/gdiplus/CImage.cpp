#include "framework/gdiplus/CImage.h"

#include "framework/gdi/GdiObject.h"
#include "framework/gdiplus/Bitmap.h"

#include <cstring>
#include <cwctype>
#include <memory>
#include <string>

namespace {

HRESULT LoadInto(CImage& target, Gdiplus::Bitmap& source)
{
    using namespace Gdiplus;
    if (source.GetLastStatus() != Ok || source.GetWidth() == 0)
        return E_FAIL;
    const PixelFormat format = source.GetPixelFormat();
    const bool alpha = IsAlphaPixelFormat(format);
    const int bpp = alpha ? 32 : format == PixelFormat8bppIndexed ? 8 : format == PixelFormat1bppIndexed ? 1 : 24;
    const int width = int(source.GetWidth()), height = int(source.GetHeight());
    if (!target.Create(width, height, bpp, alpha ? CImage::createAlphaChannel : 0))
        return E_OUTOFMEMORY;
    QImage pixels = source.Logical();
    if (bpp <= 8) {
        // The palette goes into the DIB section's colour table.
        const auto object = GdiTable::Find(static_cast<HBITMAP>(target), OBJ_BITMAP);
        const QList<QRgb> colours = pixels.colorTable();
        for (qsizetype i = 0; i < colours.size() && size_t(i) < object->bitmap->palette.size(); ++i)
            object->bitmap->palette[size_t(i)] = RGBQUAD{BYTE(qBlue(colours[i])), BYTE(qGreen(colours[i])), BYTE(qRed(colours[i])), 0};
        object->bitmap->view.setColorTable(colours);
    } else {
        pixels = pixels.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    }
    const size_t rowBytes = (size_t(width) * size_t(bpp) + 7) / 8;
    for (int y = 0; y < height; ++y)
        std::memcpy(target.GetPixelAddress(0, y), pixels.constScanLine(y), rowBytes);
    return S_OK;
}

GUID TypeOfExtension(LPCWSTR file)
{
    std::wstring name = file;
    const size_t dot = name.rfind(L'.');
    std::wstring ext = dot == std::wstring::npos ? L"" : name.substr(dot + 1);
    for (wchar_t& c : ext)
        c = wchar_t(std::towlower(c));
    if (ext == L"png")
        return Gdiplus::ImageFormatPNG;
    if (ext == L"jpg" || ext == L"jpeg" || ext == L"jpe" || ext == L"jfif")
        return Gdiplus::ImageFormatJPEG;
    if (ext == L"bmp" || ext == L"dib")
        return Gdiplus::ImageFormatBMP;
    if (ext == L"gif")
        return Gdiplus::ImageFormatGIF;
    return GUID_NULL;
}

// The encoder of a format id; false when there is none.
bool EncoderOf(const GUID& type, CLSID* encoder)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<Gdiplus::ImageCodecInfo> codecs(count);
    Gdiplus::GetImageEncoders(count, size, codecs.data());
    for (const auto& codec : codecs)
        if (codec.FormatID == type) {
            *encoder = codec.Clsid;
            return true;
        }
    return false;
}

} // namespace

CImage::~CImage()
{
    Destroy();
}

HRESULT CImage::Load(LPCWSTR file)
{
    Destroy();
    if (!file)
        return E_INVALIDARG;
    Gdiplus::Bitmap source(file);
    return LoadInto(*this, source) == S_OK ? S_OK : E_FAIL;
}

HRESULT CImage::Load(IStream* stream)
{
    Destroy();
    if (!stream)
        return E_INVALIDARG;
    Gdiplus::Bitmap source(stream);
    return LoadInto(*this, source) == S_OK ? S_OK : E_FAIL;
}

BOOL CImage::Create(int width, int height, int bitsPerPixel, DWORD flags)
{
    Destroy();
    if (width <= 0 || height == 0 ||
        (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 &&
         bitsPerPixel != 32))
        return FALSE;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(bitsPerPixel);
    info.header.biCompression = BI_RGB;
    if (bitsPerPixel <= 8) {
        const int n = 1 << bitsPerPixel;
        info.header.biClrUsed = DWORD(n);
        for (int i = 0; i < n; ++i) {
            const BYTE v = BYTE(i * 255 / (n - 1));
            info.colours[i] = RGBQUAD{v, v, v, 0};
        }
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits)
        return FALSE;
    bitmap_ = bitmap;
    if (!Describe()) {
        Destroy();
        return FALSE;
    }
    alpha_ = bitsPerPixel == 32 && (flags & createAlphaChannel);
    return TRUE;
}

bool CImage::Describe()
{
    const auto object = GdiTable::Find(bitmap_, OBJ_BITMAP);
    if (!object || !object->bitmap || !object->bitmap->isDibSection)
        return false;
    const BitmapObject& b = *object->bitmap;
    width_ = b.width;
    height_ = b.height;
    bpp_ = b.bitCount;
    pitch_ = b.bottomUp ? -b.stride : b.stride;
    top_ = b.bottomUp ? b.bits.get() + static_cast<size_t>(b.height - 1) * b.stride : b.bits.get();
    return true;
}

void CImage::Destroy()
{
    while (dcCount_ > 0)
        ReleaseDC();
    if (bitmap_)
        DeleteObject(bitmap_);
    bitmap_ = nullptr;
    width_ = height_ = bpp_ = pitch_ = 0;
    top_ = nullptr;
    alpha_ = false;
}

void* CImage::GetPixelAddress(int x, int y)
{
    if (!top_)
        return nullptr;
    return top_ + static_cast<ptrdiff_t>(y) * pitch_ + static_cast<ptrdiff_t>(x) * bpp_ / 8;
}

COLORREF CImage::GetPixel(int x, int y) const
{
    HDC dc = GetDC();
    const COLORREF c = ::GetPixel(dc, x, y);
    ReleaseDC();
    return c;
}

void CImage::SetPixel(int x, int y, COLORREF color)
{
    HDC dc = GetDC();
    ::SetPixel(dc, x, y, color);
    ReleaseDC();
}

HDC CImage::GetDC() const
{
    if (!bitmap_)
        return nullptr;
    if (dcCount_++ == 0) {
        dc_ = CreateCompatibleDC(nullptr);
        previous_ = SelectObject(dc_, bitmap_);
    }
    return dc_;
}

void CImage::ReleaseDC() const
{
    if (dcCount_ <= 0 || --dcCount_ > 0)
        return;
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    dc_ = nullptr;
}

BOOL CImage::Draw(HDC dc, int x, int y) const
{
    return Draw(dc, x, y, width_, height_, 0, 0, width_, height_);
}

BOOL CImage::Draw(HDC dc, const RECT& dest) const
{
    return Draw(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, 0, 0, width_, height_);
}

BOOL CImage::Draw(HDC dc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs) const
{
    if (!bitmap_ || !dc)
        return FALSE;
    if (!alpha_) {
        HDC source = GetDC();
        const BOOL ok = StretchBlt(dc, xd, yd, wd, hd, source, xs, ys, ws, hs, SRCCOPY);
        ReleaseDC();
        return ok;
    }
    // Straight alpha is premultiplied into a copy for the blend.
    CImage premultiplied;
    if (!premultiplied.Create(width_, height_, 32))
        return FALSE;
    for (int y = 0; y < height_; ++y) {
        const BYTE* from = top_ + static_cast<ptrdiff_t>(y) * pitch_;
        BYTE* to = static_cast<BYTE*>(premultiplied.GetPixelAddress(0, y));
        for (int x = 0; x < width_; ++x, from += 4, to += 4) {
            const unsigned a = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = BYTE((from[c] * a + 127) / 255);
            to[3] = BYTE(a);
        }
    }
    HDC source = premultiplied.GetDC();
    const BOOL ok = AlphaBlend(dc, xd, yd, wd, hd, source, xs, ys, ws, hs, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    premultiplied.ReleaseDC();
    return ok;
}

BOOL CImage::BitBlt(HDC dc, int x, int y, DWORD rop) const
{
    if (!bitmap_ || !dc)
        return FALSE;
    HDC source = GetDC();
    const BOOL ok = ::BitBlt(dc, x, y, width_, height_, source, 0, 0, rop);
    ReleaseDC();
    return ok;
}

namespace {

// The image as the drawing layer sees it for saving: 32-bit images with
// alpha keep it, others go through the GDI bitmap (palette included).
std::unique_ptr<Gdiplus::Bitmap> SaveSource(HBITMAP bitmap, bool alpha, int width, int height, int pitch, void* top)
{
    if (alpha)
        return std::make_unique<Gdiplus::Bitmap>(width, height, pitch, Gdiplus::PixelFormat32bppARGB, static_cast<BYTE*>(top));
    return std::make_unique<Gdiplus::Bitmap>(bitmap, nullptr);
}

} // namespace

HRESULT CImage::Save(LPCWSTR file, const GUID& fileType) const
{
    if (!bitmap_ || !file)
        return E_INVALIDARG;
    CLSID encoder{};
    if (!EncoderOf(fileType == GUID_NULL ? TypeOfExtension(file) : fileType, &encoder))
        return E_FAIL;
    auto source = SaveSource(bitmap_, alpha_, width_, height_, pitch_, top_);
    return source->Save(file, &encoder) == Gdiplus::Ok ? S_OK : E_FAIL;
}

HRESULT CImage::Save(IStream* stream, const GUID& fileType) const
{
    if (!bitmap_ || !stream)
        return E_INVALIDARG;
    CLSID encoder{};
    if (!EncoderOf(fileType, &encoder))
        return E_FAIL;
    auto source = SaveSource(bitmap_, alpha_, width_, height_, pitch_, top_);
    return source->Save(stream, &encoder) == Gdiplus::Ok ? S_OK : E_FAIL;
}

void CImage::Attach(HBITMAP bitmap)
{
    Destroy();
    bitmap_ = bitmap;
    if (!Describe()) {
        bitmap_ = nullptr;
        return;
    }
}

HBITMAP CImage::Detach()
{
    while (dcCount_ > 0)
        ReleaseDC();
    HBITMAP bitmap = bitmap_;
    bitmap_ = nullptr;
    width_ = height_ = bpp_ = pitch_ = 0;
    top_ = nullptr;
    alpha_ = false;
    return bitmap;
}
