#include "imagingui/gdi/RotateBitmapQuarterTurns.h"

#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/gdi/Palettes.h"
#include "imaging/buffer/PixelFormat.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<RGBQUAD> ColourTable(HBITMAP bitmap, HPALETTE palette, int colours)
{
    std::vector<RGBQUAD> table(static_cast<size_t>(colours), RGBQUAD{});
    if (palette) {
        std::vector<PALETTEENTRY> entries(static_cast<size_t>(colours));
        const UINT got = GetPaletteEntries(palette, 0, static_cast<UINT>(colours), entries.data());
        for (UINT i = 0; i < got; ++i)
            table[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
        return table;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    GetDIBColorTable(dc, 0, static_cast<UINT>(colours), table.data());
    SelectObject(dc, old);
    DeleteDC(dc);
    return table;
}

void HalfTurn(const BYTE* source, BYTE* target, LONG width, LONG height, int bits)
{
    const SIZE_T stride = GetWindowsStride(width, bits);
    for (LONG i = 0; i < height; ++i) {
        const BYTE* in = source + stride * static_cast<SIZE_T>(i);
        BYTE* out = target + stride * static_cast<SIZE_T>(height - 1 - i);
        if (bits == 1) {
            std::memset(out, 0, stride);
            for (LONG x = 0; x < width; ++x) {
                const LONG from = width - 1 - x;
                if ((in[from >> 3] >> (7 - (from & 7))) & 1)
                    out[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
            }
            continue;
        }
        const int bytes = bits / 8;
        for (LONG x = 0; x < width; ++x)
            std::memcpy(out + static_cast<SIZE_T>(x) * bytes, in + static_cast<SIZE_T>(width - 1 - x) * bytes, bytes);
    }
}

void QuarterTurn(const BYTE* source, BYTE* target, LONG width, LONG height, int bits, bool clockwise)
{
    const int bytes = bits / 8;
    const int copied = bits == 32 ? 3 : bytes;
    const SIZE_T sourceStride = GetWindowsStride(width, bits);
    const SIZE_T targetStride = GetWindowsStride(height, bits);
    for (LONG i = 0; i < height; ++i) {
        const BYTE* in = source + sourceStride * static_cast<SIZE_T>(i);
        for (LONG j = 0; j < width; ++j) {
            const LONG column = clockwise ? i : height - 1 - i;
            const LONG row = clockwise ? width - 1 - j : j;
            std::memcpy(target + targetStride * static_cast<SIZE_T>(row) + static_cast<SIZE_T>(column) * bytes,
                        in + static_cast<SIZE_T>(j) * bytes, copied);
        }
    }
}

} // namespace

HBITMAP RotateBitmapQuarterTurns(HBITMAP bitmap, HPALETTE palette, int angle)
{
    if (angle != 90 && angle != 180 && angle != 270 && angle != -90)
        return nullptr;
    DIBSECTION section{};
    if (!bitmap || GetObjectW(bitmap, sizeof(section), &section) != static_cast<int>(sizeof(section)) ||
        !section.dsBm.bmBits)
        return nullptr;
    const BITMAPINFOHEADER& header = section.dsBmih;
    const int bits = header.biBitCount;
    const LONG width = header.biWidth, height = std::abs(header.biHeight);
    const bool quarter = angle != 180;
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* turned = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    *turned = header;
    turned->biSize = sizeof(BITMAPINFOHEADER);
    turned->biCompression = BI_RGB;
    turned->biSizeImage = 0;
    if (quarter) {
        turned->biWidth = height;
        turned->biHeight = header.biHeight < 0 ? -width : width;
    }
    if (bits <= 8) {
        const int colours = header.biClrUsed ? static_cast<int>(std::min<DWORD>(header.biClrUsed, 256)) : 1 << bits;
        const std::vector<RGBQUAD> table = ColourTable(bitmap, palette, colours);
        std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), table.data(), table.size() * sizeof(RGBQUAD));
    }
    void* target = nullptr;
    HBITMAP result =
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &target, nullptr, 0);
    if (!result || !target)
        return result;
    const auto* source = static_cast<const BYTE*>(section.dsBm.bmBits);
    // 32-bit pixels are half turned too, whole: left blank they would show
    // a black picture for a turned one.
    if (!quarter && (bits == 1 || bits == 8 || bits == 16 || bits == 24 || bits == 32))
        HalfTurn(source, static_cast<BYTE*>(target), width, height, bits);
    else if (quarter && (bits == 8 || bits == 16 || bits == 24 || bits == 32))
        QuarterTurn(source, static_cast<BYTE*>(target), width, height, bits, angle == 90);
    return result;
}
