#include "framework/comctl/Animation.h"

#include "framework/comctl/ControlData.h"
#include "framework/comctl/ImageList.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/res/Resources.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <algorithm>

namespace {

constexpr UINT_PTR kFrameTimer = 1;
constexpr int kStateSlot = kControlExtraBytes;

struct Clip {
    HIMAGELIST frames = nullptr;
    int size = 0; // frames are size x size
    int count = 0;
    int frame = 0;
    int from = 0;
    int to = 0;
    int repeats = 0; // -1: for ever
    bool playing = false;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
Clip* ClipOf(HWND hwnd) { return reinterpret_cast<Clip*>(GetWindowLongPtrW(hwnd, kStateSlot)); }

void Close(Clip& clip)
{
    if (clip.frames)
        ImageList_Destroy(clip.frames);
    clip = Clip{};
}

// Stops the clip; false when the parent destroyed the control in its answer.
bool Stop(HWND hwnd, Clip& clip)
{
    KillTimer(hwnd, kFrameTimer);
    if (!clip.playing)
        return true;
    clip.playing = false;
    NotifyParent(hwnd, ACN_STOP);
    return IsWindow(hwnd);
}

bool Open(HWND hwnd, Clip& clip, HINSTANCE module, LPCWSTR name)
{
    if (!Stop(hwnd, clip))
        return false;
    Close(clip);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (!name || !IS_INTRESOURCE(name))
        return !name; // null closes; files hold no clips we can read
    HBITMAP strip = LoadBitmapW(module, name);
    BITMAP info{};
    if (!strip || !GetObjectW(strip, sizeof info, &info) || info.bmHeight <= 0 || info.bmWidth < info.bmHeight) {
        if (strip)
            DeleteObject(strip);
        return false;
    }
    clip.size = info.bmHeight;
    clip.frames = ImageList_Create(clip.size, clip.size, ILC_COLOR32 | ILC_MASK, info.bmWidth / clip.size, 1);
    if (Style(hwnd) & ACS_TRANSPARENT) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, strip);
        const COLORREF key = GetPixel(dc, 0, 0);
        SelectObject(dc, old);
        DeleteDC(dc);
        ImageList_AddMasked(clip.frames, strip, key);
    } else {
        ImageList_Add(clip.frames, strip, nullptr);
    }
    DeleteObject(strip);
    clip.count = ImageList_GetImageCount(clip.frames);
    if (clip.count <= 0) {
        Close(clip);
        return false;
    }
    // Without ACS_CENTER the window takes the size of a frame.
    if (!(Style(hwnd) & ACS_CENTER))
        SetWindowPos(hwnd, nullptr, 0, 0, clip.size, clip.size, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (Style(hwnd) & ACS_AUTOPLAY)
        SendMessageW(hwnd, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
    return true;
}

bool Play(HWND hwnd, Clip& clip, int repeats, int from, int to)
{
    if (!clip.frames)
        return false;
    const int last = clip.count - 1;
    from = std::clamp(from, 0, last);
    to = to < 0 ? last : std::clamp(to, 0, last);
    if (from > to)
        return false;
    if (!Stop(hwnd, clip))
        return true;
    clip.frame = clip.from = from;
    clip.to = to;
    clip.repeats = repeats;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (repeats == 0)
        return true; // shows the first frame only
    clip.playing = true;
    SetTimer(hwnd, kFrameTimer, kAnimationFrameMs, nullptr);
    NotifyParent(hwnd, ACN_START);
    return true;
}

void Advance(HWND hwnd, Clip& clip)
{
    if (!clip.playing)
        return;
    if (clip.frame < clip.to) {
        ++clip.frame;
    } else if (clip.repeats < 0 || --clip.repeats > 0) {
        clip.frame = clip.from;
    } else {
        Stop(hwnd, clip);
        return;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void Paint(HWND hwnd, const Clip& clip)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC));
    if (clip.frames) {
        const int x = (Style(hwnd) & ACS_CENTER) ? (r.right - clip.size) / 2 : 0;
        const int y = (Style(hwnd) & ACS_CENTER) ? (r.bottom - clip.size) / 2 : 0;
        ImageList_Draw(clip.frames, clip.frame, dc, x, y, ILD_TRANSPARENT);
    }
    EndPaint(hwnd, &ps);
}

} // namespace

int AnimationExtraBytes() { return kControlExtraBytes + 8; }

LRESULT AnimationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, kStateSlot, reinterpret_cast<LONG_PTR>(new Clip));
    if (message == WM_NCDESTROY) {
        if (Clip* clip = ClipOf(hwnd)) {
            KillTimer(hwnd, kFrameTimer);
            Close(*clip);
            delete clip;
            SetWindowLongPtrW(hwnd, kStateSlot, 0);
        }
    }
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    Clip* clip = ClipOf(hwnd);
    if (!clip)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case ACM_OPENW:
        return Open(hwnd, *clip, reinterpret_cast<HINSTANCE>(wParam), reinterpret_cast<LPCWSTR>(lParam)) ? TRUE : FALSE;
    case ACM_PLAY:
        return Play(hwnd, *clip, static_cast<int>(static_cast<INT_PTR>(wParam)),
                    static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                    static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))))
                   ? TRUE
                   : FALSE;
    case ACM_STOP:
        Stop(hwnd, *clip);
        return TRUE;
    case ACM_ISPLAYING:
        return clip->playing ? TRUE : FALSE;
    case WM_TIMER:
        if (wParam == kFrameTimer)
            Advance(hwnd, *clip);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *clip);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
