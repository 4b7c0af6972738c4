#include "imageview/clipboard/CropBuffer.h"

#include "imaging/buffer/DIB.h"
#include "imaging/operations/NewBufferLike.h"

#include <cstring>

namespace {

// Memory row of picture row y: bottom-up buffers keep the last picture row
// first.
LONG MemoryRow(const CDIB& dib, LONG y)
{
    return dib.GetHeader()->biHeight > 0 ? dib.GetHeight() - 1 - y : y;
}

} // namespace

CDIBPtr CropBuffer(const CDIBPtr& source, const RECT& rect)
{
    if (!source || !source->GetHeader() || source->GetBitCount() < 8)
        return {};
    if (rect.left < 0 || rect.top < 0 || rect.right <= rect.left || rect.bottom <= rect.top ||
        rect.right > source->GetWidth() || rect.bottom > source->GetHeight())
        return {};
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    CDIBPtr target = NewBufferLike(source, width, height);
    if (!target)
        return {};
    const SIZE_T pixelBytes = static_cast<SIZE_T>(source->GetBitCount() / 8);
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source->GetRow(MemoryRow(*source, rect.top + y));
        BYTE* out = target->GetRow(MemoryRow(*target, y));
        if (!in || !out)
            return {};
        std::memcpy(out, in + static_cast<SIZE_T>(rect.left) * pixelBytes, static_cast<SIZE_T>(width) * pixelBytes);
    }
    return target;
}
