#include "imageview/navigator/NavigatorGeometry.h"

#include <algorithm>
#include <cstdint>

NavigatorFractions ComputeVisibleArea(SIZE viewClient, POINT scroll, POINT range)
{
    NavigatorFractions area;
    const double width = static_cast<double>(range.x) + viewClient.cx;
    const double height = static_cast<double>(range.y) + viewClient.cy;
    if (width > 0) {
        area.left = scroll.x / width;
        area.right = area.left + viewClient.cx / width;
    }
    if (height > 0) {
        area.top = scroll.y / height;
        area.bottom = area.top + viewClient.cy / height;
    }
    return area;
}

RECT VisibleRectInClient(const NavigatorFractions& area, SIZE client)
{
    return RECT{static_cast<LONG>(area.left * client.cx), static_cast<LONG>(area.top * client.cy),
                static_cast<LONG>(area.right * client.cx), static_cast<LONG>(area.bottom * client.cy)};
}

POINT ScrollPositionForPoint(POINT point, const NavigatorFractions& area, SIZE client, SIZE viewClient, POINT range)
{
    LONG x = point.x - static_cast<int>((area.right - area.left) * client.cx * 0.5);
    LONG y = point.y - static_cast<int>((area.bottom - area.top) * client.cy * 0.5);
    // Mouse coordinates travel as 16-bit values: one with its sign bit set
    // lies left of or above the window.
    if (static_cast<std::int16_t>(x) < 0 || x < 0)
        x = 0;
    if (static_cast<std::int16_t>(y) < 0 || y < 0)
        y = 0;
    POINT position{0, 0};
    if (client.cx > 0)
        position.x = static_cast<LONG>(static_cast<double>(x) / client.cx * (viewClient.cx + range.x));
    if (client.cy > 0)
        position.y = static_cast<LONG>(static_cast<double>(y) / client.cy * (viewClient.cy + range.y));
    return position;
}

SIZE ClientSizeForAspect(SIZE client, SIZE picture)
{
    if (picture.cx <= 0 || picture.cy <= 0)
        return client;
    const double aspect = static_cast<double>(picture.cx) / picture.cy;
    const LONG m = std::max(client.cx, client.cy);
    if (picture.cx > picture.cy)
        return SIZE{m, static_cast<LONG>(m / aspect)};
    return SIZE{static_cast<LONG>(m * aspect), m};
}
