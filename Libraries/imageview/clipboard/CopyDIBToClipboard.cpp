#include "imageview/clipboard/CopyDIBToClipboard.h"

#include "framework/ole/Clipboard.h"
#include "imageview/clipboard/CropBuffer.h"
#include "imageview/clipboard/PackedDibBlock.h"
#include "imaging/buffer/DIB.h"
#include "imaging/filters/resample/Resample.h"
#include "imaging/filters/resample/ResampleParams.h"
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
    CResampleParams params;
    params.Width = std::max<INT>(1, static_cast<INT>(std::lround(width * f)));
    params.Height = std::max<INT>(1, static_cast<INT>(std::lround(height * f)));
    params.Mode = 5;
    CResample resample;
    CDIBPtr reduced;
    return resample.Run(reduced, dib, params);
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
