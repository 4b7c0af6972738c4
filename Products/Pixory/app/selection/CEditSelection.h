#pragma once
// The pixel selection of Edit mode: an 8-bit mask of the edited image's size
// (0 outside, 255 fully inside, values between partly inside), the bounds
// of its nonzero pixels, an empty flag, the combine mode of the next figure
// and the corners of a free-hand figure being drawn.
//
// The empty flag and the bounds are recomputed by Update and by every
// operation that ends with it; AddPolygonPoint, Offset, the copy
// constructor and painting through GetMask leave them as they were, so
// whoever paints through GetMask calls Update afterwards. Without a mask
// image (its allocation failed) every operation changes nothing and the
// selection reads as empty. No lock: the owner serialises all calls.
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

#include <vector>

class CEditSelection {
public:
    enum CombineMode { Replace = 0, Add = 1, Subtract = 2 };
    enum Shape { ShapeRectangle = 1, ShapeEllipse = 2 };
    // The bounds before anything accumulated into them.
    static constexpr LONG kNoBound = 65535;
    static constexpr int kInitialPointCapacity = 500;

    CEditSelection(LONG width, LONG height);
    // A selection whose mask is a copy of the 8-bit grey image.
    explicit CEditSelection(const CDIBPtr& mask);
    // A mask of its own with the other's bytes (a blank one when the other
    // is empty), the other's bounds, empty flag and stroke flag; combine
    // mode replace and no points.
    CEditSelection(const CEditSelection& other);
    CEditSelection& operator=(const CEditSelection&) = delete;
    ~CEditSelection() = default;

    // Starts a figure: empties the points; on an empty selection the mode
    // stored is replace whatever is asked.
    void SetCombineMode(int mode);
    // Appends a corner and widens the bounds to include it (right and
    // bottom one past it).
    void AddPolygonPoint(POINT point);
    // Draws the stored polygon by the combine mode; the points stay.
    void FillPolygon();
    // Draws a rectangle or (shape 2) an ellipse in the box by the mode,
    // replace on an empty selection. In replace mode an ellipse's box is
    // first kept one pixel inside the mask at the left, top, right and
    // bottom when it reaches beyond them.
    void DrawShape(RECT box, int mode, int shape);
    void SelectAll();
    // Every value v becomes 255 - v.
    void Invert();
    // Every byte 0, no bounds, no points, empty; the combine mode stays.
    void Clear();
    // Moves the mask by (dx, dy) into a new image; pixels moved out are
    // lost. The bounds move and are limited to the mask; the empty flag
    // stays (no Update).
    void Offset(LONG dx, LONG dy);
    // The empty flag and the bounds from the mask.
    void Update();

    bool IsEmpty() const { return m_empty != 0; }
    // Whether no byte of the mask's rows is nonzero, by a scan.
    bool IsMaskEmpty() const;
    bool IsSelected(POINT point) const;
    // (0, 0, 0, 0) when the bounds hold nothing.
    RECT GetBounds() const;
    // Shares the mask image: painting through it changes the selection.
    CDIBPtr GetMask() const { return m_mask; }
    // A new image with the mask's format and bytes; empty when it cannot be had.
    CDIBPtr CopyMask() const;
    LONG GetWidth() const;
    LONG GetHeight() const;
    int GetCombineMode() const { return m_combineMode; }
    int GetPointCapacity() const { return static_cast<int>(m_points.capacity()); }
    int GetPointCount() const { return static_cast<int>(m_points.size()); }

    // Set by the selection brush while a stroke paints into the mask.
    int m_stroke = 0;

private:
    void Init(LONG width, LONG height);
    void ResetBounds() { m_bounds = RECT{kNoBound, kNoBound, 0, 0}; }
    // Every byte of the mask buffer, padding included, set to 0.
    void ZeroMask();

    int m_empty = 1;
    int m_combineMode = Replace;
    LONG m_width = 0;
    LONG m_height = 0;
    std::vector<POINT> m_points;
    CDIBPtr m_mask;
    RECT m_bounds{kNoBound, kNoBound, 0, 0};
};
