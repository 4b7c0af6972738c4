#include "imageview/clipboard/CopyDIBToClipboard.h"

#include "framework/ole/Clipboard.h"
#include "imageview/clipboard/CropBuffer.h"
#include "imageview/clipboard/PackedDibBlock.h"
#include "imaging/buffer/DIB.h"
#include "imaging/operations/ResizeDIB.h"
#include "imaging/pixels/DirectConverters.h"

#include <algorithm>
#include <cmath>

namespace {

CDIBPtr ReduceToFit(const CDIBPtr& dib, const SIZE& maxSize)
{
    const LONG width = dib->GetWidth(), height = dib->GetHeight();
    if (width <= maxSize.cx && height <= maxSize.cy)
        return dib;
    if (maxSize.cx <= 0 || maxSize.cy <= 0)
        return {};
    const double f = std::min(static_cast<double>(maxSize.cx) / width, static_cast<double>(maxSize.cy) / height);
    const LONG reducedWidth = std::max<LONG>(1, static_cast<LONG>(std::lround(width * f)));
    const LONG reducedHeight = std::max<LONG>(1, static_cast<LONG>(std::lround(height * f)));
    return ResampleDIB(dib, reducedWidth, reducedHeight, 5);
}

} // namespace

BOOL CopyDIBToClipboard(const CDIBPtr& dib, const RECT* crop, const SIZE* maxSize, BOOL keepDepth)
{
    if (!dib || !dib->GetHeader())
        return FALSE;
    CDIBPtr picture = dib;
    if (!keepDepth) {
        if (picture->GetPixelFormat() == PixelFormatRGB64)
            picture = ConvertRGB64ToRGB24(picture);
        else if (picture->GetPixelFormat() == PixelFormatGrey16)
            picture = ConvertGrey16ToRGB24(picture);
        if (!picture)
            return FALSE;
    }
    if (crop) {
        picture = CropBuffer(picture, *crop);
        if (!picture)
            return FALSE;
    }
    if (maxSize) {
        picture = ReduceToFit(picture, *maxSize);
        if (!picture)
            return FALSE;
    }
    HGLOBAL block = CreatePackedDibBlock(picture);
    if (!block)
        return FALSE;
    if (!OpenClipboard(nullptr)) {
        GlobalFree(block);
        return FALSE;
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_DIB, block) != nullptr;
    CloseClipboard();
    return set ? TRUE : FALSE;
}
