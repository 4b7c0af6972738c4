#include "framework/comctl/CheckBoxImages.h"

#include "framework/user/SystemColors.h"

namespace {

void DrawBox(HDC dc, int x, int size, bool ticked)
{
    const int inset = size / 8;
    RECT box{x + inset, inset, x + size - inset, size - inset};
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
    if (!ticked)
        return;
    // A tick of three-pixel strokes: down to the lower third, then up.
    const int left = box.left + 2, bottom = box.bottom - 4, w = box.right - box.left - 4;
    const int low = w / 3;
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int t = 0; t < 3; ++t) {
        MoveToEx(dc, left, bottom - low + t - 1, nullptr);
        LineTo(dc, left + low, bottom + t - 1);
        LineTo(dc, left + w, bottom - w + low + t - 1);
    }
    SelectObject(dc, old);
}

} // namespace

HIMAGELIST CreateCheckBoxImages(int size)
{
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 2, 0);
    if (!list)
        return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP strip = CreateBitmap(size * 2, size, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, strip);
    const RECT all{0, 0, size * 2, size};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    DrawBox(dc, 0, size, false);
    DrawBox(dc, size, size, true);
    SelectObject(dc, old);
    DeleteDC(dc);
    ImageList_Add(list, strip, nullptr);
    DeleteObject(strip);
    return list;
}
