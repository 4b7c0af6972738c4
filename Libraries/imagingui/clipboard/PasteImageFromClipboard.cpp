#include "imagingui/clipboard/PasteImageFromClipboard.h"

#include "framework/ole/Clipboard.h"
#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/pixels/DirectConverters.h"
#include "imagingui/clipboard/BitfieldMasks.h"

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

}  // namespace

CDIBPtr PasteImageFromClipboard(bool keepAlpha)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory || !IsClipboardFormatAvailable(CF_DIB))
        return {};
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
