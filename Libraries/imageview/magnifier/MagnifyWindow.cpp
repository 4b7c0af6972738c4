#include "imageview/magnifier/MagnifyWindow.h"

#include "framework/gdi/DibTransfer.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/Cursors.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "framework/win/Messages.h"
#include "framework/win/Styles.h"
#include "framework/win/WindowRecords.h"
#include "imageview/companions/VerticalGradient.h"
#include "imageview/magnifier/MagnifierState.h"
#include "imageview/view/ViewBitmapDrawing.h"
#include "imagesource/image/Image.h"

namespace {

constexpr const wchar_t* kClassName = L"MagnifyWindow";

// Decoded at its full page size, with nothing left to decode.
bool IsPageSizeCurrent(Image& image, int page)
{
    return image.IsPageDecoded(page) && !image.IsDecoding() &&
           image.GetDecodedWidth(page) == image.GetPageWidth(page) &&
           image.GetDecodedHeight(page) == image.GetPageHeight(page);
}

void DrawLensBitmap(HDC dc, MagnifierState& state)
{
    Image& image = *state.image;
    const int page = image.GetCurrentPage();
    if (!IsPageSizeCurrent(image, page))
        return;
    CDIBPtr dib = image.GetPageDIB(page);
    if (!dib)
        return;
    const LensPlan plan = PlanLens(state.lens, SIZE{image.GetDecodedWidth(page), image.GetDecodedHeight(page)});
    const ViewDrawOptions options;
    if (plan.scaling == LensScaling::Interpolate)
        DrawBitmapInterpolated(dc, plan.destination, plan.source, dib, options);
    else
        // Replication is the colour-on-colour stretch as well when reducing.
        DrawBitmapReplicated(dc, plan.destination, plan.source, dib, options);
}

void DrawOutline(HDC dc, const MagnifierState& state, SIZE client)
{
    HPEN pen = CreatePen(PS_SOLID, 1, state.outline);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (state.round)
        Ellipse(dc, 0, 0, client.cx, client.cy);
    else
        Rectangle(dc, 0, 0, client.cx, client.cy);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void Paint(HWND hwnd, HDC dc, MagnifierState& state)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    const SIZE size{client.right, client.bottom};
    if (size.cx <= 0 || size.cy <= 0)
        return;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, size.cx, size.cy);
    HGDIOBJ old = SelectObject(memory, bitmap);
    FillVerticalGradient(memory, size, state.gradientTop, state.gradientBottom);
    if (state.image)
        DrawLensBitmap(memory, state);
    DrawOutline(memory, state, size);
    BitBlt(dc, 0, 0, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

bool HandleOwnMessage(HWND hwnd, MagnifierState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case MGM_SET_ZOOM:
        if (const auto* zoom = reinterpret_cast<const double*>(lParam))
            state.lens.viewZoom = *zoom;
        return true;
    case MGM_SET_CENTRE:
        if (const auto* centre = reinterpret_cast<const POINT*>(lParam))
            state.lens.centre = *centre;
        InvalidateRect(hwnd, nullptr, TRUE);
        return true;
    case MGM_SET_SMOOTH:
        state.lens.smooth = lParam != 0;
        return true;
    case MGM_SET_SHAPE:
        state.round = lParam != 0 && !state.fixedPane;
        InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    case MGM_SET_IMAGE:
        if (const auto* image = reinterpret_cast<const std::shared_ptr<Image>*>(lParam))
            state.image = *image;
        else
            state.image.reset();
        InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    case MGM_SET_SIZE:
        if (const auto* size = reinterpret_cast<const SIZE*>(lParam)) {
            state.lens.lens = *size;
            SetWindowPos(hwnd, nullptr, 0, 0, size->cx, size->cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return true;
    case MGM_SET_MAGNIFICATION:
        if (const auto* magnification = reinterpret_cast<const double*>(lParam))
            state.lens.magnification = *magnification;
        return true;
    case MGM_SET_FIXED:
        state.fixedPane = lParam != 0;
        if (state.round && state.fixedPane)
            state.round = false;
        return true;
    case MGM_SET_RELATIVE:
        state.lens.relative = lParam != 0;
        return true;
    case MGM_SET_GRADIENT:
        state.gradientTop = static_cast<COLORREF>(wParam);
        state.gradientBottom = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    case MGM_SET_OUTLINE:
        state.outline = static_cast<COLORREF>(wParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    default:
        return false;
    }
}

} // namespace

MagnifierState* GetMagnifierState(HWND magnifier)
{
    wchar_t name[32] = {};
    if (!magnifier || GetClassNameW(magnifier, name, 32) == 0 || std::wstring(name) != kClassName)
        return nullptr;
    return reinterpret_cast<MagnifierState*>(GetWindowLongPtrW(magnifier, GWLP_USERDATA));
}

HWND CreateMagnifyWindow(HINSTANCE module, HWND parent)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MagnifyWndProc;
    wc.hInstance = module;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    return CreateWindowExW(0, kClassName, L"", WS_CHILD, 0, 0, 0, 0, parent, nullptr, module, nullptr);
}

LRESULT MagnifyWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto* state = new MagnifierState;
        state->gradientTop = state->gradientBottom = GetSysColor(COLOR_GRAYTEXT);
        state->outline = GetSysColor(COLOR_WINDOWFRAME);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
        SetWindowTextW(hwnd, L"Zvk Magnify Window");
        return 0;
    }
    auto* state = reinterpret_cast<MagnifierState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!state)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (HandleOwnMessage(hwnd, *state, message, wParam, lParam))
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete state;
        break;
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
    case WM_NCHITTEST:
        if (!state->fixedPane)
            return HTTRANSPARENT;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
