#include "imagingui/gdi/DibGdiForms.h"

#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/gdi/Palettes.h"
#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/filters/gamma/GammaTable.h"
#include "imaging/quantise/DisplayColorReduction.h"

#include <cstring>
#include <vector>

namespace {

bool Describe(HBITMAP bitmap, DIBSECTION* section)
{
    return bitmap && GetObjectW(bitmap, sizeof(DIBSECTION), section) == static_cast<int>(sizeof(DIBSECTION)) &&
           section->dsBm.bmBits;
}

// The section's colour table, read through a memory context as GDI hands it
// out.
std::vector<RGBQUAD> ColorTableOf(HBITMAP bitmap, UINT entries)
{
    std::vector<RGBQUAD> table(entries);
    if (entries == 0)
        return table;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const UINT read = GetDIBColorTable(dc, 0, entries, table.data());
    SelectObject(dc, old);
    DeleteDC(dc);
    table.resize(read);
    return table;
}

UINT TableEntries(const BITMAPINFOHEADER& header)
{
    if (header.biClrUsed)
        return std::min<UINT>(header.biClrUsed, 256);
    return header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
}

// A version 0x300 logical palette of `count` (1 ... 256) table entries.
HPALETTE PaletteOfQuads(const RGBQUAD* table, int count)
{
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (count - 1));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i)
        palette->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    return CreatePalette(palette);
}

}  // namespace

HBITMAP CreateHBITMAP(const CDIBPtr& dib)
{
    if (!dib || !dib->GetHeader() || (!dib->GetPixels() && !dib->IsTiled()))
        return nullptr;
    const DWORD compression = dib->GetHeader()->biCompression;
    if (compression != BI_RGB && compression != BI_ALIGNED32)
        return nullptr;
    const int colors = dib->GetColorCount();
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * static_cast<size_t>(std::max(colors, 1)));
    BITMAPINFOHEADER header = *dib->GetHeader();
    header.biSize = sizeof(BITMAPINFOHEADER);
    // Padded rows are a matter of the buffer's memory; the section has its
    // own row length.
    header.biCompression = BI_RGB;
    header.biSizeImage = 0;
    std::memcpy(info.data(), &header, sizeof header);
    if (colors > 0)
        std::memcpy(info.data() + sizeof header, dib->GetColorTable(), sizeof(RGBQUAD) * colors);
    void* bits = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits)
        return bitmap;
    const SIZE_T rowBytes = GetWindowsStride(dib->GetWidth(), dib->GetBitCount());
    for (LONG i = 0; i < dib->GetHeight(); ++i)
        std::memcpy(static_cast<BYTE*>(bits) + rowBytes * i, dib->GetRow(i), rowBytes);
    return bitmap;
}

CDIBPtr CreateDIBFromHBITMAP(HBITMAP bitmap)
{
    auto factory = CDIBFactory::GetInstance();
    DIBSECTION section{};
    if (!factory || !Describe(bitmap, &section)) {
        if (factory)
            factory->SetFailed();
        return {};
    }
    const BITMAPINFOHEADER& h = section.dsBmih;
    const std::vector<RGBQUAD> table = ColorTableOf(bitmap, h.biBitCount <= 8 ? 1u << h.biBitCount : 0);
    const LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    CDIBPtr dib = factory->GetDIB(h.biWidth, height, h.biBitCount, static_cast<int>(table.size()),
                                  table.empty() ? nullptr : table.data(), nullptr, false, 0);
    if (!dib)
        return {};
    const SIZE_T rowBytes = GetWindowsStride(h.biWidth, h.biBitCount);
    const auto* bits = static_cast<const BYTE*>(section.dsBm.bmBits);
    for (LONG i = 0; i < height; ++i) {
        // Buffers keep rows bottom up; a top-down section is turned over.
        const LONG from = h.biHeight < 0 ? height - 1 - i : i;
        std::memcpy(dib->GetRow(i), bits + static_cast<SIZE_T>(section.dsBm.bmWidthBytes) * from, rowBytes);
    }
    DeleteObject(bitmap);
    return dib;
}

HGLOBAL HBitmapToPackedDIB(HBITMAP bitmap)
{
    DIBSECTION section{};
    if (!Describe(bitmap, &section))
        return nullptr;
    BITMAPINFOHEADER header = section.dsBmih;
    const std::vector<RGBQUAD> table = ColorTableOf(bitmap, TableEntries(header));
    const SIZE_T rows = static_cast<SIZE_T>(header.biHeight < 0 ? -static_cast<LONGLONG>(header.biHeight) : header.biHeight);
    const SIZE_T pixelBytes = GetWindowsStride(header.biWidth, header.biBitCount) * rows;
    const SIZE_T tableBytes = table.size() * sizeof(RGBQUAD);
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, sizeof header + tableBytes + pixelBytes);
    if (!block)
        return nullptr;
    BYTE* out = static_cast<BYTE*>(GlobalLock(block));
    header.biSize = sizeof header;
    header.biCompression = BI_RGB;
    header.biClrUsed = static_cast<DWORD>(table.size());
    std::memcpy(out, &header, sizeof header);
    if (tableBytes)
        std::memcpy(out + sizeof header, table.data(), tableBytes);
    std::memcpy(out + sizeof header + tableBytes, section.dsBm.bmBits, pixelBytes);
    GlobalUnlock(block);
    return block;
}

HPALETTE CreateDIBPalette(const CDIBPtr& dib, double gamma)
{
    if (!dib || !dib->GetHeader() || dib->GetBitCount() > 8)
        return nullptr;
    const int count = std::min(dib->GetColorCount(), 256);
    if (count <= 0)
        return nullptr;
    std::vector<RGBQUAD> table(dib->GetColorTable(), dib->GetColorTable() + count);
    if (gamma != 1.0) {
        GammaTable mapping;
        mapping.Build(gamma);
        mapping.ApplyToQuads(reinterpret_cast<BYTE*>(table.data()), table.size());
    }
    return PaletteOfQuads(table.data(), count);
}

HPALETTE CreateHalftonePalette(double gamma)
{
    RGBQUAD colors[240];
    GetHalftoneColors(gamma, colors);
    return PaletteOfQuads(colors, 240);
}
