#include "imageview/clipboard/PackedDibBlock.h"

#include "imaging/buffer/DIB.h"

#include <cstring>

HGLOBAL CreatePackedDibBlock(const CDIBPtr& dib)
{
    if (!dib || !dib->GetHeader() || !dib->GetPixels() || dib->IsTiled())
        return nullptr;
    const SIZE_T tableBytes = static_cast<SIZE_T>(dib->GetColorCount()) * sizeof(RGBQUAD);
    const SIZE_T pixelBytes = dib->GetPackedImageBytes();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + tableBytes + pixelBytes);
    if (!block)
        return nullptr;
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    BITMAPINFOHEADER header = *dib->GetHeader();
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biSizeImage = static_cast<DWORD>(pixelBytes);
    header.biClrUsed = static_cast<DWORD>(dib->GetColorCount());
    std::memcpy(bytes, &header, sizeof header);
    if (tableBytes)
        std::memcpy(bytes + sizeof header, dib->GetColorTable(), tableBytes);
    const bool copied = dib->CopyRowsPacked(bytes + sizeof header + tableBytes);
    GlobalUnlock(block);
    if (!copied) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}
