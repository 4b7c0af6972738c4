#pragma once
// The view's three ways of turning a region of a decoded buffer into screen
// pixels: linear interpolation for enlarging, pixel replication, and a
// reduction that averages point samples of each destination pixel's source
// area. Each fills 24-bit top-down rows for the destination size, then
// applies the gamma table and the monitor's colour transform when given.
//
// Source rectangles are in picture coordinates (y = 0 at the top) of the
// buffer, whatever its row order; 1- to 8-bit buffers with colour tables,
// 15/16-, 24- and 32-bit buffers are read (alpha is ignored).
#include "imageview/view/ViewRows.h"
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

class CColorManager;
class GammaTable;

struct ExposureWarnings {
    bool highlights = false;
    bool shadows = false;
    int highlightThreshold = 255;
    int shadowThreshold = 0;
    bool On() const { return highlights || shadows; }
    bool operator==(const ExposureWarnings&) const = default;
};

struct ViewDrawOptions {
    const GammaTable* gamma = nullptr;     // none: no gamma mapping
    CColorManager* transform = nullptr;    // none: no colour transform
    ExposureWarnings warnings;
};

// FastSample: point samples of every third row, the two rows after it
// repeating it (a quick look while the picture moves).
enum class ViewScaling { Interpolate, Replicate, Reduce, FastSample };

// Scales `source` (picture coordinates) of `dib` to rows of `width` x
// `height`. False for an empty buffer or an empty rectangle.
bool ScaleRegion(const CDIBPtr& dib, const RECT& source, LONG width, LONG height, ViewScaling scaling,
                 const ViewDrawOptions& options, ViewRows& rows);

// The gamma table, the exposure warnings (highlights red, shadows green)
// and the colour transform over finished rows.
void FinishRows(ViewRows& rows, const ViewDrawOptions& options);

// Each draws `source` of the buffer into `destination` of the device
// context; they return the number of rows drawn. DrawBitmapReduced hands
// its rows back through `drawn` when given.
int DrawBitmapInterpolated(HDC dc, const RECT& destination, const RECT& source, const CDIBPtr& dib,
                           const ViewDrawOptions& options);
int DrawBitmapReplicated(HDC dc, const RECT& destination, const RECT& source, const CDIBPtr& dib,
                         const ViewDrawOptions& options);
int DrawBitmapReduced(HDC dc, const RECT& destination, const RECT& source, const CDIBPtr& dib,
                      const ViewDrawOptions& options, ViewRows* drawn);
