#include "imagesource/image/FitSizeInto.h"

#include "platform/MulDiv.h"

#include <cstdint>

SIZE FitSizeInto(LONG maxWidth, LONG maxHeight, LONG width, LONG height)
{
    if (width == 0 || height == 0)
        return SIZE{width, height};
    if (maxWidth == 0)
        maxWidth = width;
    if (maxHeight == 0)
        maxHeight = height;
    // The products need 64 bits: camera pictures times large boxes overflow 32.
    const bool widthLimits = static_cast<std::int64_t>(maxWidth) * height < static_cast<std::int64_t>(maxHeight) * width;
    if (widthLimits && width > maxWidth) {
        height = MulDiv(height, maxWidth, width);
        width = maxWidth;
    } else if (height > maxHeight) {
        width = MulDiv(width, maxHeight, height);
        height = maxHeight;
    }
    return SIZE{width < 1 ? 1 : width, height < 1 ? 1 : height};
}
