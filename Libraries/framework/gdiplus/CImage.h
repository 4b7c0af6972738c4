#pragma once
// An image held as a DIB section: loaded from a file or stream through the
// drawing layer's decoders, created empty, drawn onto device contexts and
// saved. Images are bottom-up (a negative pitch), as DIB sections made
// with a positive height are; 32-bit images read with transparency keep
// straight (not premultiplied) alpha, and Draw blends them correctly.
#include "framework/gdi/DibTransfer.h"
#include "framework/gdiplus/ImageCodecs.h"
#include "framework/ole/Stream.h"
#include "framework/win/WinDefs.h"

class CImage {
public:
    static constexpr DWORD createAlphaChannel = 0x01;

    CImage() = default;
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // S_OK, or E_FAIL when the data is missing, unreadable or of no known
    // format (the image is then empty).
    HRESULT Load(LPCWSTR file);
    HRESULT Load(IStream* stream);
    // 1, 4, 8, 16, 24 or 32 bits; a negative height makes a top-down image.
    BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
    void Destroy();
    bool IsNull() const { return bitmap_ == nullptr; }

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetBPP() const { return bpp_; }
    // Bytes from one row to the next below it; negative for bottom-up.
    int GetPitch() const { return pitch_; }
    // The top row's first byte.
    void* GetBits() { return top_; }
    const void* GetBits() const { return top_; }
    void* GetPixelAddress(int x, int y);
    bool HasAlphaChannel() const { return alpha_; }
    bool IsDIBSection() const { return true; }
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);

    // A memory device context with the image selected; counted, so that
    // nested GetDC/ReleaseDC pairs share it.
    HDC GetDC() const;
    void ReleaseDC() const;

    BOOL Draw(HDC dc, int x, int y) const;
    BOOL Draw(HDC dc, const RECT& dest) const;
    BOOL Draw(HDC dc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs) const;
    BOOL BitBlt(HDC dc, int x, int y, DWORD rop = SRCCOPY) const;

    // The file type by format id, or by the file's extension for GUID_NULL:
    // PNG, JPEG or BMP.
    HRESULT Save(LPCWSTR file, const GUID& fileType = GUID_NULL) const;
    HRESULT Save(IStream* stream, const GUID& fileType) const;

    operator HBITMAP() const { return bitmap_; }
    // Takes over a DIB section; the image deletes it.
    void Attach(HBITMAP bitmap);
    HBITMAP Detach();

private:
    bool Describe();

    HBITMAP bitmap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int bpp_ = 0;
    int pitch_ = 0;
    BYTE* top_ = nullptr;
    bool alpha_ = false;
    mutable HDC dc_ = nullptr;
    mutable HGDIOBJ previous_ = nullptr;
    mutable int dcCount_ = 0;
};
