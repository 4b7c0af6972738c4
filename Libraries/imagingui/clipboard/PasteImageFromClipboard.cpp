#include "imagingui/clipboard/PasteImageFromClipboard.h"

#include "framework/gdi/DibTransfer.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/EnhMetafile.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/ole/Clipboard.h"
#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/pixels/DirectConverters.h"
#include "imagingui/clipboard/BitfieldMasks.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace {

class ClipboardScope {
public:
    ClipboardScope() : open_(OpenClipboard(nullptr) != FALSE) {}
    ~ClipboardScope()
    {
        if (open_)
            CloseClipboard();
    }
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// The masks of a bit-field block, read before the buffer copies it (the copy
// keeps only the 40-byte header).
std::optional<BitfieldMasks> MasksOf(HGLOBAL block)
{
    const auto* data = static_cast<const BYTE*>(GlobalLock(block));
    if (!data)
        return std::nullopt;
    PackedDibLayout layout;
    BitfieldMasks masks;
    std::optional<BitfieldMasks> result;
    if (CheckPackedDib(data, GlobalSize(block), &layout) && ReadBitfieldMasks(data, layout, &masks))
        result = masks;
    GlobalUnlock(block);
    return result;
}

void Bitfields16ToRGB555(CDIB& dib, const BitfieldMasks& masks)
{
    for (LONG y = 0; y < dib.GetHeight(); ++y) {
        auto* row = reinterpret_cast<WORD*>(dib.GetRow(y));
        for (LONG x = 0; x < dib.GetWidth(); ++x) {
            const DWORD pixel = row[x];
            row[x] = static_cast<WORD>(((BitfieldChannel(pixel, masks.red) >> 3) << 10) |
                                       ((BitfieldChannel(pixel, masks.green) >> 3) << 5) |
                                       (BitfieldChannel(pixel, masks.blue) >> 3));
        }
    }
    dib.GetHeader()->biCompression = BI_RGB;
}

// Reorders 32-bit bit-field pixels into bytes blue, green, red, alpha. The
// usual masks need nothing; without an alpha mask the fourth byte stays.
void Bitfields32ToBGRA(CDIB& dib, const BitfieldMasks& masks)
{
    if (masks.red == 0x00FF0000 && masks.green == 0x0000FF00 && masks.blue == 0x000000FF &&
        (masks.alpha == 0 || masks.alpha == 0xFF000000))
        return;
    for (LONG y = 0; y < dib.GetHeight(); ++y) {
        BYTE* row = dib.GetRow(y);
        for (LONG x = 0; x < dib.GetWidth(); ++x) {
            BYTE* p = row + 4 * x;
            DWORD pixel;
            std::memcpy(&pixel, p, 4);
            p[0] = BitfieldChannel(pixel, masks.blue);
            p[1] = BitfieldChannel(pixel, masks.green);
            p[2] = BitfieldChannel(pixel, masks.red);
            if (masks.alpha != 0)
                p[3] = BitfieldChannel(pixel, masks.alpha);
        }
    }
}

// The screen and a memory context on it, released on every path.
class DisplayContexts {
public:
    DisplayContexts() : screen_(GetDC(nullptr)), memory_(screen_ ? CreateCompatibleDC(screen_) : nullptr) {}
    ~DisplayContexts()
    {
        if (memory_)
            DeleteDC(memory_);
        if (screen_)
            ReleaseDC(nullptr, screen_);
    }
    HDC Screen() const { return screen_; }
    HDC Memory() const { return memory_; }

private:
    HDC screen_;
    HDC memory_;
};

// The metafile drawn at the screen's resolution into a bitmap that reaches
// from the origin to the bounds' right and bottom, as RGB24.
CDIBPtr RenderClipboardMetafile(CDIBFactory& factory, HENHMETAFILE metafile)
{
    ENHMETAHEADER header{};
    if (GetEnhMetaFileHeader(metafile, sizeof header, &header) != sizeof header)
        return {};
    DisplayContexts dcs;
    if (!dcs.Memory())
        return {};
    const int dpiX = GetDeviceCaps(dcs.Memory(), LOGPIXELSX), dpiY = GetDeviceCaps(dcs.Memory(), LOGPIXELSY);
    if (header.szlMillimeters.cx == 0 || header.szlMillimeters.cy == 0 || dpiX == 0 || dpiY == 0)
        return {};
    const double rx = static_cast<double>(header.szlDevice.cx) / header.szlMillimeters.cx * 25.4 / dpiX;
    const double ry = static_cast<double>(header.szlDevice.cy) / header.szlMillimeters.cy * 25.4 / dpiY;
    if (!(rx > 0) || !(ry > 0))
        return {};
    const double w = std::floor(header.rclBounds.right / rx + 0.5), h = std::floor(header.rclBounds.bottom / ry + 0.5);
    // Bounds from elsewhere may be anything: an empty or vast picture is
    // refused rather than allocated.
    if (w < 1 || h < 1 || w > 65535 || h > 65535)
        return {};
    const int width = static_cast<int>(w), height = static_cast<int>(h);
    HBITMAP bitmap = CreateCompatibleBitmap(dcs.Screen(), width, height);
    if (!bitmap)
        return {};
    HGDIOBJ old = SelectObject(dcs.Memory(), bitmap);
    const RECT into{0, 0, width, height};
    PlayEnhMetaFile(dcs.Memory(), metafile, &into);
    SelectObject(dcs.Memory(), old);
    CDIBPtr dib = factory.GetDIB(width, height, 24, 0, nullptr, nullptr, false, 0);
    if (dib && GetDIBits(dcs.Memory(), bitmap, 0, static_cast<UINT>(height), dib->GetPixels(),
                         reinterpret_cast<BITMAPINFO*>(dib->GetHeader()), DIB_RGB_COLORS) == 0)
        dib = CDIBPtr();
    DeleteObject(bitmap);
    return dib;
}

}  // namespace

CDIBPtr PasteImageFromClipboard(bool keepAlpha)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    if (!IsClipboardFormatAvailable(CF_DIB)) {
        ClipboardScope clipboard;
        if (!clipboard.IsOpen())
            return {};
        auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
        return metafile ? RenderClipboardMetafile(*factory, metafile) : CDIBPtr();
    }
    ClipboardScope clipboard;
    if (!clipboard.IsOpen())
        return {};
    HGLOBAL block = GetClipboardData(CF_DIB);
    if (!block)
        return {};
    const std::optional<BitfieldMasks> masks = MasksOf(block);
    CDIBPtr dib = factory->CreateFromHGLOBAL(block, true);
    if (!dib)
        return {};
    if (dib->GetBitCount() == 32) {
        if (masks)
            Bitfields32ToBGRA(*dib, *masks);
        if (!keepAlpha)
            dib = ConvertRGBA32ToRGB24(dib);
    } else if (dib->GetBitCount() == 16 && masks) {
        Bitfields16ToRGB555(*dib, *masks);
    }
    return dib;
}
