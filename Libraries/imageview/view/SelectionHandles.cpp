#include "imageview/view/SelectionHandles.h"

#include "framework/win/RectFunctions.h"

RECT GetHandleRect(const RECT& frame, int handle)
{
    const LONG lefts[3] = {frame.left - 4, (frame.left + frame.right) / 2 - 4, frame.right - 4};
    const LONG bottoms[3] = {frame.top + 4, (frame.top + frame.bottom) / 2 + 4, frame.bottom + 4};
    static constexpr int column[9] = {0, 0, 1, 2, 0, 2, 0, 1, 2};
    static constexpr int row[9] = {0, 0, 0, 0, 1, 1, 2, 2, 2};
    if (handle < 1 || handle > 8)
        return RECT{0, 0, 0, 0};
    const LONG left = lefts[column[handle]], bottom = bottoms[row[handle]];
    return RECT{left, bottom - 8, left + 8, bottom};
}

int HitTestHandles(const RECT& frame, POINT point)
{
    for (int handle = 1; handle <= 8; ++handle) {
        const RECT r = GetHandleRect(frame, handle);
        if (PtInRect(&r, point))
            return handle;
    }
    return 0;
}

void MoveHandleEdges(RECT& rect, int handle, int dx, int dy)
{
    const bool left = handle == 1 || handle == 4 || handle == 6;
    const bool right = handle == 3 || handle == 5 || handle == 8;
    const bool top = handle == 1 || handle == 2 || handle == 3;
    const bool bottom = handle == 6 || handle == 7 || handle == 8;
    if (left)
        rect.left += dx;
    if (right)
        rect.right += dx;
    if (top)
        rect.top += dy;
    if (bottom)
        rect.bottom += dy;
}

int MirroredHandle(int handle, const RECT& rect)
{
    // Columns: only left/right swapped, only top/bottom swapped, both.
    static constexpr int table[9][3] = {{0, 0, 0}, {3, 6, 8}, {2, 7, 7}, {1, 8, 6}, {5, 4, 5},
                                        {4, 5, 4}, {8, 1, 3}, {7, 2, 2}, {6, 3, 1}};
    if (handle < 1 || handle > 8)
        return handle;
    const bool horizontal = rect.left > rect.right, vertical = rect.top > rect.bottom;
    if (horizontal && vertical)
        return table[handle][2];
    if (horizontal)
        return table[handle][0];
    if (vertical)
        return table[handle][1];
    return handle;
}
