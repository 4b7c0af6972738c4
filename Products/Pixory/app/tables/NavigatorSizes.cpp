#include "app/tables/NavigatorSizes.h"

#include "platform/MulDiv.h"

NavigatorSizes NavigatorSizes::Compute(std::optional<int> horizontalPixelsPerInch)
{
    NavigatorSizes sizes;
    if (!horizontalPixelsPerInch || *horizontalPixelsPerInch <= 0)
        return sizes;
    sizes.first = MulDiv(12, *horizontalPixelsPerInch, 96);
    sizes.second = MulDiv(10, *horizontalPixelsPerInch, 96);
    return sizes;
}
