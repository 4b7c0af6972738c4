#include "framework/bcg/CBCGPDrawManager.h"

#include "framework/gdi/GdiObjects.h"
#include "framework/user/SystemColors.h"

#include <algorithm>

namespace {

constexpr int kBands = 64;

COLORREF Mix(COLORREF a, COLORREF b, int step, int steps)
{
    const auto lerp = [&](int x, int y) { return x + (y - x) * step / steps; };
    return RGB(lerp(GetRValue(a), GetRValue(b)), lerp(GetGValue(a), GetGValue(b)), lerp(GetBValue(a), GetBValue(b)));
}

// Pixels of the glyphs as rows of a 7 by 7 picture ('#' inked).
const char* const* GlyphRows(CBCGPDrawManager::Glyph glyph)
{
    static const char* const arrowDown[] = {".......", ".......", "#######", ".#####.", "..###..", "...#...", "......."};
    static const char* const arrowUp[] = {".......", "...#...", "..###..", ".#####.", "#######", ".......", "......."};
    static const char* const arrowLeft[] = {"....#..", "...##..", "..###..", ".####..", "..###..", "...##..", "....#.."};
    static const char* const arrowRight[] = {"..#....", "..##...", "..###..", "..####.", "..###..", "..##...", "..#...."};
    static const char* const check[] = {"......#", ".....##", "#...##.", "##.##..", ".###...", "..#....", "......."};
    static const char* const radio[] = {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."};
    static const char* const close[] = {"##...##", ".##.##.", "..###..", "...#...", "..###..", ".##.##.", "##...##"};
    static const char* const minimize[] = {".......", ".......", ".......", ".......", ".......", "#######", "#######"};
    static const char* const maximize[] = {"#######", "#######", "#.....#", "#.....#", "#.....#", "#.....#", "#######"};
    static const char* const restore[] = {"..#####", "..#...#", "#####.#", "#...###", "#...#..", "#...#..", "#####.."};
    static const char* const pin[] = {"..###..", "..#.#..", "..#.#..", ".#####.", "#######", "...#...", "...#..."};
    static const char* const menu[] = {".......", "#######", ".......", "#######", ".......", "#######", "......."};
    switch (glyph) {
    case CBCGPDrawManager::GlyphArrowDown: return arrowDown;
    case CBCGPDrawManager::GlyphArrowUp: return arrowUp;
    case CBCGPDrawManager::GlyphArrowLeft: return arrowLeft;
    case CBCGPDrawManager::GlyphArrowRight: return arrowRight;
    case CBCGPDrawManager::GlyphCheck: return check;
    case CBCGPDrawManager::GlyphRadio: return radio;
    case CBCGPDrawManager::GlyphClose: return close;
    case CBCGPDrawManager::GlyphMinimize: return minimize;
    case CBCGPDrawManager::GlyphMaximize: return maximize;
    case CBCGPDrawManager::GlyphRestore: return restore;
    case CBCGPDrawManager::GlyphPin: return pin;
    default: return menu;
    }
}

} // namespace

COLORREF CBCGPDrawManager::ToneColor(int tone)
{
    switch (tone) {
    case 1: return RGB(64, 64, 64);
    case 2: return RGB(128, 128, 128);
    case 3: return RGB(255, 255, 255);
    case 4: return RGB(192, 192, 192);
    case 5: return GetSysColor(COLOR_GRAYTEXT);
    default: return RGB(0, 0, 0);
    }
}

int CBCGPDrawManager::ToneForBackground(COLORREF background)
{
    if (background == static_cast<COLORREF>(-1))
        return 0;
    const int high = std::max({GetRValue(background), GetGValue(background), GetBValue(background)});
    const int low = std::min({GetRValue(background), GetGValue(background), GetBValue(background)});
    return (high + low) / 2.0 / 255.0 < 0.7 ? 3 : 0;
}

void CBCGPDrawManager::FillGradient(RECT rect, COLORREF color1, COLORREF color2, BOOL vertical, int startFlat, int endFlat)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    if (color1 == color2) {
        m_dc.FillSolidRect(&rect, color1);
        return;
    }
    startFlat = std::clamp(startFlat, 0, 100);
    endFlat = std::clamp(endFlat, 0, 100 - startFlat);
    // Vertically the ramp runs from colour 2 at the top to colour 1 at the
    // bottom; horizontally from colour 1 on the left to colour 2.
    const COLORREF first = vertical ? color2 : color1;
    const COLORREF last = vertical ? color1 : color2;
    const int extent = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    const int origin = vertical ? rect.top : rect.left;
    const int head = extent * startFlat / 100;
    const int tail = extent * endFlat / 100;
    const auto fill = [&](int from, int to, COLORREF colour) {
        if (to <= from)
            return;
        RECT band = rect;
        if (vertical) {
            band.top = from;
            band.bottom = to;
        } else {
            band.left = from;
            band.right = to;
        }
        m_dc.FillSolidRect(&band, colour);
    };
    fill(origin, origin + head, first);
    fill(origin + extent - tail, origin + extent, last);
    const int start = origin + head, length = extent - head - tail;
    for (int i = 0; i < kBands; ++i)
        fill(start + length * i / kBands, start + length * (i + 1) / kBands, Mix(first, last, i, kBands - 1));
}

void CBCGPDrawManager::DrawRect(const RECT& rect, COLORREF fill, COLORREF border)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    if (fill != static_cast<COLORREF>(-1))
        m_dc.FillSolidRect(&rect, fill);
    if (border != static_cast<COLORREF>(-1))
        m_dc.Draw3dRect(&rect, border, border);
}

void CBCGPDrawManager::DrawLine(int x1, int y1, int x2, int y2, COLORREF color)
{
    if (color == static_cast<COLORREF>(-1))
        return;
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = m_dc.SelectObject(pen);
    m_dc.MoveTo(x1, y1);
    m_dc.LineTo(x2, y2);
    m_dc.SelectObject(old);
    DeleteObject(pen);
}

void CBCGPDrawManager::DrawEllipse(const RECT& rect, COLORREF fill, COLORREF border)
{
    if (rect.right - rect.left < 3 || rect.bottom - rect.top < 3)
        return;
    HBRUSH brush = fill == static_cast<COLORREF>(-1) ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(fill);
    HPEN pen = border == static_cast<COLORREF>(-1) ? static_cast<HPEN>(GetStockObject(NULL_PEN)) : CreatePen(PS_SOLID, 1, border);
    HGDIOBJ oldBrush = m_dc.SelectObject(brush);
    HGDIOBJ oldPen = m_dc.SelectObject(pen);
    m_dc.Ellipse(&rect);
    m_dc.SelectObject(oldBrush);
    m_dc.SelectObject(oldPen);
    DeleteObject(brush); // stock objects refuse deletion
    DeleteObject(pen);
}

void CBCGPDrawManager::DrawCheckMark(const RECT& rect, COLORREF color, int penWidth)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w < 3 || h < 3)
        return;
    HPEN pen = CreatePen(PS_SOLID, std::max(penWidth, 1), color);
    HGDIOBJ old = m_dc.SelectObject(pen);
    const POINT points[3] = {{rect.left + w / 5, rect.top + h / 2},
                             {rect.left + w * 2 / 5, rect.top + h * 3 / 4},
                             {rect.right - w / 5, rect.top + h / 4}};
    m_dc.Polyline(points, 3);
    m_dc.SelectObject(old);
    DeleteObject(pen);
}

void CBCGPDrawManager::DrawGlyph(const RECT& rect, Glyph glyph, int tone)
{
    constexpr int size = 7;
    // The left-over space split in two; the odd pixel to the left and top.
    const int x = rect.left + (rect.right - rect.left - size + 1) / 2;
    const int y = rect.top + (rect.bottom - rect.top - size + 1) / 2;
    const COLORREF colour = ToneColor(tone);
    const char* const* rows = GlyphRows(glyph);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            if (rows[r][c] == '#')
                m_dc.FillSolidRect(x + c, y + r, 1, 1, colour);
}
