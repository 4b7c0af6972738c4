#pragma once
// The kit's drawing helpers on a device context: banded gradients, framed
// rectangles, lines, ellipses, check marks and the small glyphs of menus
// and caption buttons.
#include "framework/afx/CDC.h"

class CBCGPDrawManager {
public:
    // The small pictures of menus, scroll bars and caption buttons.
    enum Glyph {
        GlyphArrowDown,
        GlyphArrowUp,
        GlyphArrowLeft,
        GlyphArrowRight,
        GlyphCheck,
        GlyphRadio,
        GlyphClose,
        GlyphMinimize,
        GlyphMaximize,
        GlyphRestore,
        GlyphPin,
        GlyphMenu,
    };
    // Tones of a glyph: 0 black, 1 dark grey, 2 grey, 3 white, 4 light
    // grey, 5 the system's grey text.
    static COLORREF ToneColor(int tone);
    // White (3) on a colour whose lightness is below 0.7, else black (0);
    // black for -1.
    static int ToneForBackground(COLORREF background);

    explicit CBCGPDrawManager(CDC& dc) : m_dc(dc) {}

    // 64 equal bands from colour 1 to colour 2: vertically colour 1 at the
    // bottom edge and colour 2 at the top, horizontally colour 1 on the
    // left. A start flat percentage first fills the top (vertical, colour 2)
    // or left (colour 1) share plainly; an end flat percentage the bottom
    // (colour 1) or right (colour 2) share. Equal colours: one solid fill.
    void FillGradient(RECT rect, COLORREF color1, COLORREF color2, BOOL vertical = TRUE, int startFlat = 0,
                      int endFlat = 0);
    // -1 for either colour draws no fill or no border.
    void DrawRect(const RECT& rect, COLORREF fill, COLORREF border);
    // Nothing for the colour -1; the end point is left out, as GDI does.
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF color);
    // Nothing when smaller than 3 by 3.
    void DrawEllipse(const RECT& rect, COLORREF fill, COLORREF border);
    void DrawCheckMark(const RECT& rect, COLORREF color, int penWidth);
    // Centred in the rectangle, the odd pixel left over going to the left
    // and top.
    void DrawGlyph(const RECT& rect, Glyph glyph, int tone);

private:
    CDC& m_dc;
};
