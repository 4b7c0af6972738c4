// The mouse side of the view: panning, the rubber band, the selection
// handles, auto-scrolling at the window edge and the choice of cursor.
#include "imageview/view/ImageView.h"
#include "imageview/view/SelectionHandles.h"

#include "commonui/drawing/DrawingHelpers.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/Cursors.h"
#include "framework/user/InputState.h"
#include "framework/user/Messaging.h"
#include "framework/user/Metrics.h"
#include "framework/user/Window.h"
#include "framework/win/RectFunctions.h"
#include "imagesource/image/Image.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr POINT kUnset{0x7FFF, 0x7FFF};

bool IsUnset(POINT p) { return p.x == kUnset.x && p.y == kUnset.y; }

LONG RoundDiv(LONG value, double zoom) { return static_cast<LONG>(std::floor(value / zoom + 0.5)); }
LONG RoundMul(LONG value, double zoom) { return static_cast<LONG>(std::floor(value * zoom + 0.5)); }

} // namespace

RECT ImageView::GetSelectionRect(int mode) const
{
    RECT r = selection_;
    if (IsRectEmpty(&r) || !image_)
        return r;
    if (mode == 0 || mode == 2) {
        r = RECT{RoundMul(r.left, zoom_), RoundMul(r.top, zoom_), RoundMul(r.right, zoom_), RoundMul(r.bottom, zoom_)};
        if (mode == 0)
            OffsetRect(&r, -scrollPos_.x, -scrollPos_.y);
    }
    return r;
}

bool ImageView::HitTestSelection(POINT point) const
{
    if (IsRectEmpty(&selection_))
        return false;
    const RECT r = GetSelectionRect(0);
    return PtInRect(&r, point);
}

RECT ImageView::GetRubberBandRect(int mode) const
{
    RECT r{std::min(dragStart_.x, lastMouse_.x), std::min(dragStart_.y, lastMouse_.y),
           std::max(dragStart_.x, lastMouse_.x), std::max(dragStart_.y, lastMouse_.y)};
    OffsetRect(&r, scrollPos_.x, scrollPos_.y);
    const SIZE zoomed = GetZoomedSize();
    const RECT page{0, 0, zoomed.cx, zoomed.cy};
    IntersectRect(&r, &r, &page);
    if (mode == 0)
        OffsetRect(&r, -scrollPos_.x, -scrollPos_.y);
    else if (mode == 1 && zoom_ > 0)
        r = RECT{RoundDiv(r.left, zoom_), RoundDiv(r.top, zoom_), RoundDiv(r.right, zoom_), RoundDiv(r.bottom, zoom_)};
    return r;
}

void ImageView::SetScrollMode()
{
    selectMode_ = false;
    zoomMode_ = false;
}

void ImageView::SetSelectMode()
{
    selectMode_ = true;
    zoomMode_ = false;
}

void ImageView::SetZoomMode()
{
    zoomMode_ = true;
    selectMode_ = false;
    selectionArmed_ = false;
}

void ImageView::ClearSelection()
{
    if (rubberBand_ || selectionArmed_) {
        InvalidateSelectionFrame(true);
        rubberBand_ = false;
        selectionArmed_ = false;
    }
    InvalidateSelectionFrame(false);
    selection_ = RECT{0, 0, 0, 0};
    dragStart_ = kUnset;
    if (GetCapture() == hwnd_)
        ReleaseCapture();
}

void ImageView::MirrorGrabbedHandle(const RECT& rect)
{
    grabbedHandle_ = MirroredHandle(grabbedHandle_, rect);
}

void ImageView::DragSelectionHandle(RECT& rect, POINT point)
{
    if (!handlesEnabled_ || IsUnset(lastMouse_) || (point.x == lastMouse_.x && point.y == lastMouse_.y))
        return;
    MoveHandleEdges(rect, grabbedHandle_, point.x - lastMouse_.x, point.y - lastMouse_.y);
    MirrorGrabbedHandle(rect);
    NormalizeRect(&rect, &rect);
}

void ImageView::DrawSelectionFrame(HDC dc, const RECT* frame)
{
    if (!image_ || !dc)
        return;
    lastFrame_ = frame ? *frame : GetSelectionRect(0);
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, dotted);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const COLORREF oldBk = SetBkColor(dc, RGB(0, 0, 0));
    const int oldMode = SetBkMode(dc, OPAQUE);
    Rectangle(dc, lastFrame_.left, lastFrame_.top, lastFrame_.right, lastFrame_.bottom);
    DrawFocusRect(dc, &lastFrame_);
    if (handlesEnabled_) {
        SelectObject(dc, GetStockObject(BLACK_PEN));
        HBRUSH fill = CreateSolidBrush(RGB(255, 200, 0));
        for (int handle = 1; handle <= 8; ++handle) {
            RECT square = GetHandleRect(lastFrame_, handle);
            Rectangle(dc, square.left, square.top, square.right, square.bottom);
            InflateRect(&square, -1, -1);
            FillRect(dc, &square, fill);
        }
        DeleteObject(fill);
    }
    SetBkMode(dc, oldMode);
    SetBkColor(dc, oldBk);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(dotted);
}

void ImageView::InvalidateSelectionFrame(bool lastFrame)
{
    const RECT r = lastFrame ? lastFrame_ : GetSelectionRect(0);
    if (IsRectEmpty(&r) && !lastFrame)
        return;
    const LONG c = handlesEnabled_ ? 4 : 1;
    const RECT strips[4] = {{r.left - c, r.top - c, r.right + c, r.top + c},
                            {r.left - c, r.bottom - c, r.right + c, r.bottom + c},
                            {r.left - c, r.top - c, r.left + c, r.bottom + c},
                            {r.right - c, r.top - c, r.right + c, r.bottom + c}};
    for (RECT strip : strips) {
        strip.left = std::max<LONG>(strip.left, 0);
        strip.top = std::max<LONG>(strip.top, 0);
        strip.right = std::max<LONG>(strip.right, 0);
        strip.bottom = std::max<LONG>(strip.bottom, 0);
        InvalidateRect(hwnd_, &strip, FALSE);
    }
    UpdateWindow(hwnd_);
}

int ImageView::OnLButtonDown(POINT point, WPARAM keys)
{
    dragStart_ = point;
    if (handlesEnabled_) {
        const RECT frame = GetSelectionRect(0);
        grabbedHandle_ = IsRectEmpty(&selection_) ? 0 : HitTestHandles(frame, point);
        if (grabbedHandle_)
            lastFrame_ = frame;
    }
    if (IsScrollable() && !selectionArmed_ && !(keys & MK_SHIFT) && !zoomMode_) {
        lastMouse_ = point;
        panning_ = true;
        SetCapture(hwnd_);
    }
    SendMessageW(hwnd_, WM_MOUSEMOVE, keys | MK_LBUTTON, MAKELPARAM(point.x, point.y));
    return 0;
}

void ImageView::OnRubberBandMove(POINT point, WPARAM keys)
{
    if (!selectionEnabled_ || !image_ || !(keys & MK_LBUTTON) || IsUnset(dragStart_))
        return;
    const bool farEnough = std::abs(point.x - dragStart_.x) >= 2 * GetSystemMetrics(SM_CXDRAG) ||
                           std::abs(point.y - dragStart_.y) >= 2 * GetSystemMetrics(SM_CYDRAG);
    if (!farEnough)
        return;
    const bool shift = (keys & MK_SHIFT) != 0;
    if (!rubberBand_) {
        if (!((!zoomMode_ || shift) && (selectionArmed_ || !IsScrollable() || shift || selectMode_)))
            return;
        if (!grabbedHandle_) {
            InvalidateSelectionFrame(true);
            lastMouse_ = kUnset;
        }
        selection_ = RECT{0, 0, 0, 0};
        selectionArmed_ = false;
        panning_ = false;
        rubberBand_ = true;
        SetCapture(hwnd_);
    }
    if (!IsUnset(lastMouse_))
        InvalidateSelectionFrame(true);
    DrawFrameNow(RubberBandFrame(point));
}

RECT ImageView::RubberBandFrame(POINT point)
{
    RECT frame;
    if (grabbedHandle_) {
        frame = lastFrame_;
        DragSelectionHandle(frame, point);
    } else {
        frame = RECT{dragStart_.x, dragStart_.y, point.x, point.y};
    }
    NormalizeRect(&frame, &frame);
    return frame;
}

void ImageView::DrawFrameNow(const RECT& frame)
{
    HDC dc = GetDC(hwnd_);
    DrawSelectionFrame(dc, &frame);
    ReleaseDC(hwnd_, dc);
}

void ImageView::ChooseCursor(POINT point, WPARAM keys, HCURSOR defaultCursor)
{
    if (!hideIdleCursor_ && !GetCursor())
        return;
    HCURSOR cursor = defaultCursor;
    bool hide = false;
    const bool shift = (keys & MK_SHIFT) != 0;
    if (rubberBand_ || selectionArmed_ || (selectionEnabled_ && (shift || selectMode_))) {
        cursor = cursorSelect_;
        if (handlesEnabled_) {
            const int handle = grabbedHandle_ ? grabbedHandle_
                               : IsRectEmpty(&selection_) ? 0
                                                     : HitTestHandles(GetSelectionRect(0), point);
            static constexpr WORD sizing[9] = {0,           IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE,
                                               IDC_SIZEWE, IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE};
            if (handle >= 1 && handle <= 8)
                cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(sizing[handle]));
        }
    } else if (HitTestSelection(point) || zoomMode_) {
        cursor = cursorZoom_;
    } else if (zoomClick_ && !selectMode_ && !IsScrollable()) {
        if (zoom_ != 1.0)
            cursor = cursorZoom_;
    } else if (IsScrollable()) {
        if (panning_)
            cursor = cursorPan_;
        else if (defaultCursor == cursorArrow_)
            cursor = cursorHand_;
    } else if (hideIdleCursor_ && !(keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL))) {
        hide = true;
    }
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (point.x < client.left || point.x >= client.right || point.y < client.top || point.y >= client.bottom)
        return;
    SetCursor(hide ? nullptr : cursor);
}

int ImageView::OnMouseMove(POINT point, WPARAM keys)
{
    if (ignoreMouseMoves_ > 0) {
        lastMouse_ = point;
        --ignoreMouseMoves_;
        return 0;
    }
    const HCURSOR defaultCursor = image_ && image_->IsDecoding() ? cursorBusy_ : cursorArrow_;
    OnRubberBandMove(point, keys);
    if ((panning_ && !selectMode_) || ((keys & MK_RBUTTON) && (selectMode_ || zoomMode_))) {
        if (!IsUnset(lastMouse_)) {
            const int dx = -panSpeed_ * (point.x - lastMouse_.x), dy = -panSpeed_ * (point.y - lastMouse_.y);
            if (dx || dy)
                ScrollBy(dx, dy);
        }
    }
    if (IsScrollable() && rubberBand_ && !autoScrollRunning_) {
        RECT client{};
        GetClientRect(hwnd_, &client);
        if (point.x <= client.left + 1 || point.x >= client.right - 2 || point.y <= client.top + 1 ||
            point.y >= client.bottom - 2) {
            SetTimer(hwnd_, kAutoScrollTimer, 30, nullptr);
            autoScrollRunning_ = true;
        }
    }
    ChooseCursor(point, keys, defaultCursor);
    const HMONITOR monitor = MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY);
    if (monitor != lastMonitor_) {
        const bool first = lastMonitor_ == nullptr;
        lastMonitor_ = monitor;
        if (!first)
            Refresh();
    }
    lastMouse_ = point;
    return 0;
}

int ImageView::OnLButtonUp(POINT point, WPARAM keys)
{
    if (!image_)
        return 0;
    if (panning_) {
        panning_ = false;
        ReleaseCapture();
        SendMessageW(hwnd_, WM_MOUSEMOVE, keys, MAKELPARAM(point.x, point.y));
    }
    if (!rubberBand_) {
        if (!IsRectEmpty(&selection_)) {
            if (HitTestSelection(point)) {
                OnSelectionClick();
            } else if ((keys & MK_SHIFT) || !IsScrollable() || selectMode_) {
                InvalidateSelectionFrame(false);
                selection_ = RECT{0, 0, 0, 0};
            }
        }
    } else {
        if (GetCapture() == hwnd_)
            ReleaseCapture();
        rubberBand_ = false;
        NudgeCursor();
        const RECT frame = RubberBandFrame(point);
        DrawFrameNow(frame);
        RECT zoomedSelection = frame;
        OffsetRect(&zoomedSelection, scrollPos_.x, scrollPos_.y);
        const SIZE zoomed = GetZoomedSize();
        const RECT page{0, 0, zoomed.cx, zoomed.cy};
        IntersectRect(&zoomedSelection, &zoomedSelection, &page);
        const LONG w = zoomedSelection.right - zoomedSelection.left, h = zoomedSelection.bottom - zoomedSelection.top;
        if (w > 2 || h > 2) {
            InvalidateSelectionFrame(true);
            selection_ = RECT{RoundDiv(zoomedSelection.left, zoom_), RoundDiv(zoomedSelection.top, zoom_),
                              RoundDiv(zoomedSelection.right, zoom_), RoundDiv(zoomedSelection.bottom, zoom_)};
            InvalidateSelectionFrame(false);
            OnSelectionDone();
        } else {
            ClearSelection();
        }
    }
    dragStart_ = kUnset;
    grabbedHandle_ = 0;
    return 0;
}
