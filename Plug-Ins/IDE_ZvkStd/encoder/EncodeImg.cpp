#include "encoder/EncodeImg.h"

#include "imaging/buffer/PixelFormat.h"

std::int32_t ReadEncodePage(const IEP_PageInfoW& info, EncodePage* page)
{
    const BITMAPINFOHEADER* header = info.header;
    if (!header || !info.pixels || header->biSize < sizeof(BITMAPINFOHEADER) || header->biWidth <= 0 ||
        header->biHeight == 0 || header->biHeight == LONG(0x80000000))
        return -3;
    if (static_cast<std::uint32_t>(GetDIBPixelFormat(header)) != info.pixelFormat)
        return -3;
    // Rows are bottom-up; a top-down bitmap would be written upside down.
    if (header->biHeight < 0)
        return -3;
    page->width = static_cast<std::uint32_t>(header->biWidth);
    page->height = static_cast<std::uint32_t>(header->biHeight);
    page->pixelFormat = info.pixelFormat;
    page->bitCount = header->biBitCount;
    page->paletteEntries = GetDIBPaletteSize(header);
    page->palette = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const std::uint8_t*>(header) + header->biSize);
    page->pixels = static_cast<const std::uint8_t*>(info.pixels);
    page->stride = GetWindowsStride(header->biWidth, header->biBitCount);
    page->pageProperties = info.pageProperties;
    page->metadata = (info.flags & IEP_PAGE_HAS_METADATA) ? info.metadataList : nullptr;
    return page->stride == 0 ? -3 : 0;
}

bool EncodeProgress(const IEP_ProgressRecord* progress, std::uint32_t done, std::uint32_t total)
{
    return !progress || !progress->callback || progress->callback(progress->userValue, done, total) != 0;
}

bool IsGreyRamp(const EncodePage& page)
{
    if (page.bitCount != 8 || page.paletteEntries != 256)
        return false;
    for (int i = 0; i < 256; ++i)
        if (page.palette[i].rgbRed != i || page.palette[i].rgbGreen != i || page.palette[i].rgbBlue != i)
            return false;
    return true;
}
