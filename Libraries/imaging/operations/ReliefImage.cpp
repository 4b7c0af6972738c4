#include "imaging/operations/ReliefImage.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"

#include <algorithm>

bool AddReliefImage(const CDIBPtr& image, const CDIBPtr& relief)
{
    if (!image || !relief || image->GetPixelFormat() != PixelFormatRGB24 ||
        relief->GetPixelFormat() != PixelFormatGrey8 || !image->IsSameSize(relief))
        return false;
    const LONG width = image->GetWidth();
    for (LONG row = 0; row < image->GetHeight(); ++row) {
        BYTE* p = image->GetRow(row);
        const BYTE* r = relief->GetRow(row);
        for (LONG x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                p[3 * x + c] = static_cast<BYTE>(std::clamp(p[3 * x + c] + r[x] - 98, 0, 255));
    }
    return true;
}
