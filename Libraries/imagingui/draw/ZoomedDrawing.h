#pragma once
// The image view's zoomed painting into a device context: a region of a
// DIB section scaled to the target rectangle on the processor (linear
// ramps to enlarge, block averaging to shrink, whole pixels at any zoom),
// passed through an optional 256-entry tone table and the display colour
// manager, then drawn as 24-bit rows. Palette bitmaps (1, 4, 8 bits) take
// their colours from the palette selected into the context, not from the
// bitmap's own table. Each answers the scan lines drawn, 0 when nothing
// was drawn; the colour manager reference is dropped on every path.
#include "framework/win/WinDefs.h"
#include "imaging/colour/ColorManager.h"
#include "imaging/drawing/ZoomedRendering.h"

#include <memory>

// Where to draw and which part of the bitmap (top-down picture
// coordinates); `bottomUp` says the bitmap's rows run up the picture.
struct ZoomedDrawArea {
    int x = 0, y = 0, width = 0, height = 0;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    BOOL bottomUp = FALSE;
};

// Both switches off: no warning; either on: bright and dark pixels marked.
struct ZoomedDrawWarning {
    BOOL shadowWarning = FALSE, highlightWarning = FALSE;
    int shadowThreshold = 1, highlightThreshold = 254;
};

using DisplayColorManagerRef = std::shared_ptr<CColorManager>;

int DrawZoomedIn(HDC dc, const ZoomedDrawArea& area, HBITMAP bitmap, const BYTE* toneTable,
                 DisplayColorManagerRef colorManager);
// With `keepBlock` the drawn 24-bit block is handed to the caller.
int DrawZoomedOut(HDC dc, const ZoomedDrawArea& area, HBITMAP bitmap, const ZoomedDrawWarning& warning,
                  const BYTE* toneTable, DisplayColorManagerRef colorManager, ZoomedBlock* keepBlock);
int DrawNearest(HDC dc, const ZoomedDrawArea& area, HBITMAP bitmap, const ZoomedDrawWarning& warning,
                const BYTE* toneTable, DisplayColorManagerRef colorManager);

// The same on a bitmap's header, pixels and the colour table built from
// the context's palette; 0 for a missing header or pixels, or a palette
// bitmap without a table.
int DrawZoomedInBits(HDC dc, const ZoomedDrawArea& area, const BITMAPINFOHEADER* header, const void* pixels,
                     const RGBQUAD* colorTable, const BYTE* toneTable, DisplayColorManagerRef colorManager);
int DrawZoomedOutBits(HDC dc, const ZoomedDrawArea& area, const BITMAPINFOHEADER* header, const void* pixels,
                      const RGBQUAD* colorTable, const ZoomedDrawWarning& warning, const BYTE* toneTable,
                      DisplayColorManagerRef colorManager, ZoomedBlock* keepBlock);
int DrawNearestBits(HDC dc, const ZoomedDrawArea& area, const BITMAPINFOHEADER* header, const void* pixels,
                    const RGBQUAD* colorTable, const ZoomedDrawWarning& warning, const BYTE* toneTable,
                    DisplayColorManagerRef colorManager);
