#include "imageview/companions/VerticalGradient.h"

#include "framework/gdi/DibTransfer.h"

namespace {

TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour)
{
    TRIVERTEX v{};
    v.x = x;
    v.y = y;
    v.Red = static_cast<COLOR16>(GetRValue(colour) << 8);
    v.Green = static_cast<COLOR16>(GetGValue(colour) << 8);
    v.Blue = static_cast<COLOR16>(GetBValue(colour) << 8);
    return v;
}

} // namespace

void FillVerticalGradient(HDC dc, SIZE size, COLORREF top, COLORREF bottom)
{
    const TRIVERTEX vertices[2] = {Vertex(0, 0, top), Vertex(size.cx, size.cy, bottom)};
    GRADIENT_RECT mesh{0, 1};
    GradientFill(dc, vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
}
