#pragma once
// The objects behind drawing handles and their table.
#include "framework/gdi/GdiObjects.h"
#include "framework/gdi/Palettes.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRegion>

#include <memory>
#include <vector>

// A bitmap's pixels in the Windows memory layout, with a QImage view over
// the same memory (rows in memory order; a bottom-up bitmap is seen upside
// down by Qt, and the device context flips).
struct BitmapObject {
    LONG width = 0;
    LONG height = 0; // always positive
    WORD bitCount = 32;
    bool bottomUp = false;
    bool isDibSection = false;
    LONG stride = 0;
    std::unique_ptr<BYTE[]> bits;
    std::vector<RGBQUAD> palette;
    QImage view; // over `bits`, no copy

    // The bitmap as seen in logical coordinates (row 0 on top): a copy for
    // bottom-up bitmaps, the view itself otherwise; 4-bit pixels converted.
    QImage Logical() const;
};

struct GdiObject {
    DWORD type = 0;
    bool stock = false;
    int selectedCount = 0; // selected into a device context
    // Pen
    LOGPEN pen{};
    std::vector<DWORD> penPattern; // PS_USERSTYLE: dash and gap lengths
    // Brush
    LOGBRUSH brush{};
    QImage patternImage;
    // Font
    LOGFONTW font{};
    // Region
    QRegion region;
    // Bitmap
    std::shared_ptr<BitmapObject> bitmap;
    // Palette
    std::vector<PALETTEENTRY> paletteEntries;
};

namespace GdiTable {
HGDIOBJ Add(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> Find(HGDIOBJ handle);
std::shared_ptr<GdiObject> Find(HGDIOBJ handle, DWORD type);
bool Remove(HGDIOBJ handle);
} // namespace GdiTable

// Qt forms of GDI values.
QColor QColorOf(COLORREF color);
// `pattern`: the dash and gap lengths of a PS_USERSTYLE pen.
QPen QPenOf(const LOGPEN& pen, const std::vector<DWORD>* pattern = nullptr);
QBrush QBrushOf(const GdiObject& brush);
// The font for a description at the given vertical DPI: a negative height is
// the em size in pixels, a positive one the cell height; faces are mapped.
QFont QFontOf(const LOGFONTW& font, int dpi);
