#include "imageview/magnifier/LensGeometry.h"

#include <algorithm>

double EffectiveMagnification(const LensSettings& settings)
{
    return settings.relative ? settings.magnification * settings.viewZoom : settings.magnification;
}

RECT LensSourceRect(const LensSettings& settings)
{
    double width = settings.magnification > 0 ? settings.lens.cx / settings.magnification : settings.lens.cx;
    double height = settings.magnification > 0 ? settings.lens.cy / settings.magnification : settings.lens.cy;
    if (settings.relative && settings.viewZoom > 0) {
        width /= settings.viewZoom;
        height /= settings.viewZoom;
    }
    const LONG w = std::max<LONG>(1, static_cast<LONG>(width));
    const LONG h = std::max<LONG>(1, static_cast<LONG>(height));
    const LONG x = std::max<LONG>(0, settings.centre.x - w / 2);
    const LONG y = std::max<LONG>(0, settings.centre.y - h / 2);
    return RECT{x, y, x + w, y + h};
}

LensPlan PlanLens(const LensSettings& settings, SIZE page)
{
    LensPlan plan;
    RECT source = LensSourceRect(settings);
    LONG w = source.right - source.left, h = source.bottom - source.top;
    // Moved back inside the page at the bottom and right, never below 0.
    source.left = std::max<LONG>(0, std::min(source.left, page.cx - w));
    source.top = std::max<LONG>(0, std::min(source.top, page.cy - h));
    RECT destination{0, 0, settings.lens.cx, settings.lens.cy};
    const double magnification = EffectiveMagnification(settings);
    if (page.cx < w) {
        w = page.cx;
        const LONG width = static_cast<LONG>(page.cx * magnification + 0.5);
        destination.left = std::max<LONG>(0, (settings.lens.cx - width) / 2);
        destination.right = destination.left + width;
    }
    if (page.cy < h) {
        h = page.cy;
        const LONG height = static_cast<LONG>(page.cy * magnification + 0.5);
        destination.top = std::max<LONG>(0, (settings.lens.cy - height) / 2);
        destination.bottom = destination.top + height;
    }
    source.right = source.left + w;
    source.bottom = source.top + h;
    plan.source = source;
    plan.destination = destination;
    const LONG lensW = destination.right - destination.left, lensH = destination.bottom - destination.top;
    double threshold = 1.2;
    if (settings.relative && settings.viewZoom > 0)
        threshold /= settings.viewZoom;
    if (lensW < w || lensH < h)
        plan.scaling = LensScaling::StretchDown;
    else if (settings.magnification > threshold && settings.smooth)
        plan.scaling = LensScaling::Interpolate;
    else
        plan.scaling = LensScaling::Replicate;
    return plan;
}
