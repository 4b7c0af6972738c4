#include "imageview/navigator/SurveyWindow.h"

#include "framework/gdi/DibTransfer.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/Cursors.h"
#include "framework/user/InputState.h"
#include "framework/user/Menu.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "framework/win/Messages.h"
#include "framework/win/RectFunctions.h"
#include "framework/win/Styles.h"
#include "framework/win/WindowRecords.h"
#include "imageview/companions/VerticalGradient.h"
#include "imageview/navigator/NavigatorAutoState.h"
#include "imageview/navigator/NavigatorResize.h"
#include "imageview/navigator/SurveyWindowState.h"
#include "imagingui/draw/DrawDIBToDC.h"
#include "imaging/buffer/DIB.h"
#include "imaging/operations/ResizeDIB.h"

namespace {

constexpr const wchar_t* kClassName = L"SurveyWindow";
constexpr const wchar_t* kStateProperty = L"data";
constexpr int kCloseBoxOuter = 12;
constexpr int kCloseBoxInner = 10;
constexpr int kLeftButtonKey = 0x01;  // VK_LBUTTON

SIZE ClientSize(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

void DropBackBuffer(SurveyWindowState& state)
{
    if (!state.backDC)
        return;
    SelectObject(state.backDC, state.backOld);
    DeleteObject(state.backBitmap);
    DeleteDC(state.backDC);
    state.backDC = nullptr;
    state.backBitmap = nullptr;
    state.backOld = nullptr;
}

bool MakeBackBuffer(SurveyWindowState& state, HDC dc, SIZE size)
{
    state.backDC = CreateCompatibleDC(dc);
    state.backBitmap = CreateCompatibleBitmap(dc, size.cx, size.cy);
    if (!state.backDC || !state.backBitmap) {
        if (state.backBitmap)
            DeleteObject(state.backBitmap);
        if (state.backDC)
            DeleteDC(state.backDC);
        state.backDC = nullptr;
        state.backBitmap = nullptr;
        return false;
    }
    state.backOld = SelectObject(state.backDC, state.backBitmap);
    return true;
}

// Takes the picture a message's lParam points to; none keeps the current.
const CDIBPtr* PictureArgument(LPARAM lParam)
{
    return reinterpret_cast<const CDIBPtr*>(lParam);
}

void ResizeToAspect(HWND hwnd, const SurveyWindowState& state)
{
    if (state.picture.cx <= 0 || state.picture.cy <= 0)
        return;
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    const SIZE clientSize = ClientSizeForAspect(ClientSize(hwnd), state.picture);
    // What the frame and caption take, as the window has them.
    const LONG extraX = (window.right - window.left) - (client.right - client.left);
    const LONG extraY = (window.bottom - window.top) - (client.bottom - client.top);
    SetWindowPos(hwnd, nullptr, 0, 0, clientSize.cx + extraX, clientSize.cy + extraY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawCloseBox(HDC dc, SIZE client)
{
    const RECT outer{client.cx - kCloseBoxOuter, 0, client.cx, kCloseBoxOuter};
    const RECT inner{client.cx - kCloseBoxInner, 0, client.cx, kCloseBoxInner};
    HBRUSH grey = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
    HBRUSH red = CreateSolidBrush(RGB(0x99, 0, 0));
    FillRect(dc, &outer, grey);
    FillRect(dc, &inner, red);
    DeleteObject(grey);
    DeleteObject(red);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xCC, 0xCC, 0xCC));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, inner.left, inner.top, nullptr);
    LineTo(dc, inner.right, inner.bottom);
    MoveToEx(dc, inner.right - 1, inner.top, nullptr);
    LineTo(dc, inner.left - 1, inner.bottom);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The bands outside the visible part darkened (black at alpha 100 of 255),
// the visible part framed by a white XOR outline 2 pixels wide.
void DrawOverlay(HDC dc, const SurveyWindowState& state, SIZE client)
{
    const RECT v = VisibleRectInClient(state.visible, client);
    const RECT bands[4] = {
        {0, 0, v.left, client.cy},                  // left, full height
        {v.left, 0, client.cx, v.top},              // top
        {v.right, v.top, client.cx, client.cy},     // right
        {v.left, v.bottom, v.right, client.cy},     // bottom, between them
    };
    HDC black = CreateCompatibleDC(dc);
    HBITMAP pixel = CreateCompatibleBitmap(dc, 1, 1);
    HGDIOBJ oldPixel = SelectObject(black, pixel);
    SetPixel(black, 0, 0, RGB(0, 0, 0));
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 100, 0};
    for (const RECT& band : bands)
        if (band.right > band.left && band.bottom > band.top)
            AlphaBlend(dc, band.left, band.top, band.right - band.left, band.bottom - band.top, black, 0, 0, 1, 1,
                       blend);
    SelectObject(black, oldPixel);
    DeleteObject(pixel);
    DeleteDC(black);

    HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int oldRop = SetROP2(dc, R2_XORPEN);
    Rectangle(dc, v.left, v.top, v.right, v.bottom);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// The back buffer copied to a scratch bitmap, the overlay drawn there, the
// result copied to the window: the back buffer itself stays clean.
void PresentWithOverlay(HDC dc, const SurveyWindowState& state, SIZE client)
{
    HDC scratch = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.cx, client.cy);
    HGDIOBJ old = SelectObject(scratch, bitmap);
    BitBlt(scratch, 0, 0, client.cx, client.cy, state.backDC, 0, 0, SRCCOPY);
    DrawOverlay(scratch, state, client);
    BitBlt(dc, 0, 0, client.cx, client.cy, scratch, 0, 0, SRCCOPY);
    SelectObject(scratch, old);
    DeleteObject(bitmap);
    DeleteDC(scratch);
}

void UpdateVisibleArea(SurveyWindowState& state)
{
    SIZE view{0, 0};
    if (state.view)
        view = ClientSize(state.view);
    state.visible = ComputeVisibleArea(view, state.scroll, state.range);
}

void Paint(HWND hwnd, HDC dc, SurveyWindowState& state)
{
    const SIZE client = ClientSize(hwnd);
    if (client.cx <= 0 || client.cy <= 0)
        return;
    if (state.picture.cx > 0 && state.picture.cy > 0)
        UpdateVisibleArea(state);
    const RECT whole{0, 0, client.cx, client.cy};
    if (state.reduced || state.second) {
        if (!state.backDC) {
            if (!MakeBackBuffer(state, dc, client))
                return;
            DrawDIBToDC(state.reduced ? state.reduced : state.second, state.backDC, whole, COLORONCOLOR, nullptr);
            if (!state.reduced && state.closeBox)
                DrawCloseBox(state.backDC, client);
        }
        PresentWithOverlay(dc, state, client);
        return;
    }
    FillVerticalGradient(dc, client, state.gradientTop, state.gradientBottom);
}

void MoveToPoint(HWND hwnd, SurveyWindowState& state, POINT point)
{
    const SIZE client = ClientSize(hwnd);
    SIZE view{0, 0};
    if (state.view)
        view = ClientSize(state.view);
    const POINT position = ScrollPositionForPoint(point, state.visible, client, view, state.range);
    state.scroll = position;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    if (state.liveScrolling && state.view) {
        SendMessageW(state.view, IVM_SET_SCROLL_POS, 0, reinterpret_cast<LPARAM>(&position));
        SendMessageW(state.view, IVM_GET_SCROLL_POS, 0, reinterpret_cast<LPARAM>(&state.scroll));
    }
}

void ShowContextMenu(HWND hwnd, SurveyWindowState& state)
{
    auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd, GWLP_HINSTANCE));
    HMENU menu = LoadMenuW(module, MAKEINTRESOURCEW(IDM_NAVIGATOR_MENU));
    if (menu) {
        if (HMENU popup = GetSubMenu(menu, 0)) {
            CheckMenuItem(popup, IDM_NAVIGATOR_AUTO, MF_BYCOMMAND | MF_CHECKED);
            CheckMenuItem(popup, IDM_NAVIGATOR_MANUAL, MF_BYCOMMAND | MF_UNCHECKED);
            POINT cursor{};
            GetCursorPos(&cursor);
            const UINT command = static_cast<UINT>(
                TrackPopupMenu(popup, TPM_RIGHTALIGN | TPM_RETURNCMD, cursor.x, cursor.y, 0, hwnd, nullptr));
            if (command) {
                if (state.view)
                    SendMessageW(state.view, IVM_NAVIGATOR_MENU_COMMAND, 0, static_cast<LPARAM>(command));
                WriteNavigatorAutoState(command == IDM_NAVIGATOR_AUTO ? 1 : 0);
            }
        }
        DestroyMenu(menu);
    }
    SetFocus(GetParent(hwnd));
}

void ReduceInBackground(HWND hwnd, SurveyWindowState& state, const CDIBPtr* picture)
{
    if (picture)
        state.full = *picture;
    if (!state.full) {
        KillTimer(hwnd, kNavigatorResizeTimer);
        StopNavigatorResize();
        state.reduced.Release();
        DropBackBuffer(state);
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    state.picture = state.full->GetSize();
    state.reduced.Release();
    DropBackBuffer(state);
    KillTimer(hwnd, kNavigatorResizeTimer);
    StopNavigatorResize();
    StartNavigatorResize(state.full, ClientSize(hwnd), hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT OnWindowPosChanging(HWND hwnd, SurveyWindowState& state, WINDOWPOS* position)
{
    DropBackBuffer(state);
    if (!position || state.picture.cx <= 0 || state.picture.cy <= 0 || position->cy < 1 ||
        (position->flags & SWP_NOSIZE))
        return 0;
    const double aspect = static_cast<double>(state.picture.cx) / state.picture.cy;
    SIZE parent{0, 0};
    if (HWND owner = GetParent(hwnd))
        parent = ClientSize(owner);
    if (static_cast<double>(position->cx) / position->cy > aspect) {
        position->cx = static_cast<int>(position->cy * aspect);
        position->x = parent.cx / 2 - position->cx / 2;
    } else {
        position->cy = static_cast<int>(position->cx / aspect);
        position->y = (parent.cy - state.bottomMargin) / 2 - position->cy / 2;
    }
    return 0;
}

LRESULT OnMouse(HWND hwnd, SurveyWindowState& state, UINT message, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const SIZE client = ClientSize(hwnd);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (state.closeBox && point.x >= client.cx - kCloseBoxInner && point.y < kCloseBoxInner) {
            ShowWindow(hwnd, SW_HIDE);
            return 0;
        }
        SetCapture(hwnd);
        state.dragging = TRUE;
        if (state.view && SendMessageW(state.view, IVM_NAVIGATOR_WANTS_DRAGS, 0, 0)) {
            state.dragNotify = TRUE;
            SendMessageW(state.view, IVM_NAVIGATOR_DRAG_START, 0, 0);
        }
        MoveToPoint(hwnd, state, point);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_MOUSEMOVE: {
        const RECT v = VisibleRectInClient(state.visible, client);
        const bool inside = PtInRect(&v, point);
        if (inside)
            SetCursor(state.dragging ? state.hand : state.sizeAll);
        else if (GetCapture() == hwnd)
            SetCursor(state.arrow);
        if (state.dragging)
            MoveToPoint(hwnd, state, point);
        return 0;
    }
    case WM_LBUTTONUP:
        if (state.dragNotify && state.view) {
            SendMessageW(state.view, IVM_NAVIGATOR_DRAG_END, 0, 0);
        }
        state.dragNotify = FALSE;
        ReleaseCapture();
        state.dragging = FALSE;
        if (state.liveScrolling && state.view)
            SendMessageW(state.view, IVM_NAVIGATOR_SCROLL_DONE, 0, 0);
        SetFocus(GetParent(hwnd));
        return 0;
    case WM_RBUTTONDOWN:
        if (!(GetKeyState(kLeftButtonKey) & 0x8000))
            ShowContextMenu(hwnd, state);
        return 0;
    default:
        return 0;
    }
}

} // namespace

SurveyWindowState* GetSurveyWindowState(HWND navigator)
{
    return reinterpret_cast<SurveyWindowState*>(GetPropW(navigator, kStateProperty));
}

HWND CreateSurveyWindow(HINSTANCE module, HWND parent, BOOL child)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SurveyWndProc;
    wc.hInstance = module;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    const DWORD style = child ? WS_CHILD : (WS_POPUP | WS_DLGFRAME);
    return CreateWindowExW(0, kClassName, L"", style, 0, 0, 200, 200, parent, nullptr, module, nullptr);
}

LRESULT SurveyWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto* state = new SurveyWindowState;
        state->hand = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_HAND));
        state->arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        state->sizeAll = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEALL));
        state->gradientTop = state->gradientBottom = GetSysColor(COLOR_GRAYTEXT);
        SetPropW(hwnd, kStateProperty, reinterpret_cast<HANDLE>(state));
        SetWindowTextW(hwnd, L"Zvk Survey Window");
        return 0;
    }
    SurveyWindowState* state = GetSurveyWindowState(hwnd);
    if (!state)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        KillTimer(hwnd, kNavigatorResizeTimer);
        DropBackBuffer(*state);
        RemovePropW(hwnd, kStateProperty);
        delete state;
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(hwnd, &paint);
        Paint(hwnd, dc, *state);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(hwnd, reinterpret_cast<HDC>(wParam), *state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case NVM_SET_DECODED_SIZE:
        if (const auto* size = reinterpret_cast<const SIZE*>(lParam))
            state->picture = *size;
        return 0;
    case NVM_SET_PICTURE_NOW: {
        const CDIBPtr* picture = PictureArgument(lParam);
        if (picture && *picture) {
            state->picture = (*picture)->GetSize();
            state->reduced.Release();
            DropBackBuffer(*state);
            ResizeToAspect(hwnd, *state);
            const SIZE size = ClientSize(hwnd);
            state->reduced = ResampleDIB(*picture, size.cx, size.cy, 5);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case NVM_SET_VIEW:
        state->view = reinterpret_cast<HWND>(lParam);
        return 0;
    case NVM_SET_ZOOM:
        if (const auto* zoom = reinterpret_cast<const double*>(lParam))
            state->zoom = *zoom;
        return 0;
    case NVM_SET_SCROLL_POS:
        if (const auto* point = reinterpret_cast<const POINT*>(lParam))
            state->scroll = *point;
        return 0;
    case NVM_SET_SCROLL_RANGE:
        if (const auto* point = reinterpret_cast<const POINT*>(lParam))
            state->range = *point;
        return 0;
    case NVM_SET_STRETCHED_PICTURE: {
        const CDIBPtr* picture = PictureArgument(lParam);
        if (picture)
            state->second = *picture;
        state->reduced.Release();
        DropBackBuffer(*state);
        if (!state->second) {
            state->picture = SIZE{0, 0};
            InvalidateRect(hwnd, nullptr, TRUE);
        } else {
            state->picture = state->second->GetSize();
            ResizeToAspect(hwnd, *state);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case NVM_SET_LIVE_SCROLLING:
        state->liveScrolling = static_cast<BOOL>(lParam);
        return 0;
    case NVM_SET_BOTTOM_MARGIN:
        state->bottomMargin = static_cast<LONG>(lParam);
        return 0;
    case NVM_STOP_RESIZE:
        KillTimer(hwnd, kNavigatorResizeTimer);
        StopNavigatorResize();
        return 0;
    case NVM_SET_PICTURE:
        ReduceInBackground(hwnd, *state, PictureArgument(lParam));
        return 0;
    case NVM_SET_GRADIENT:
        state->gradientTop = static_cast<COLORREF>(wParam);
        state->gradientBottom = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case NVM_SET_CLOSE_BOX:
        state->closeBox = static_cast<BOOL>(lParam);
        return 0;
    case NVM_GET_CLOSE_BOX:
        return state->closeBox;
    case WM_TIMER:
        if (wParam != kNavigatorResizeTimer)
            break;
        KillTimer(hwnd, kNavigatorResizeTimer);
        if (CDIBPtr result = TakeNavigatorResizeResult()) {
            state->reduced = result;
            DropBackBuffer(*state);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_WINDOWPOSCHANGING:
        return OnWindowPosChanging(hwnd, *state, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_MOUSEWHEEL:
        SendMessageW(GetParent(hwnd), message, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        SetFocus(GetParent(hwnd));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
        return OnMouse(hwnd, *state, message, lParam);
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
