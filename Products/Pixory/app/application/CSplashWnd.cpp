#include "app/application/CSplashWnd.h"

#include "commonui/dpi/CDpiScale.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/gdi/Icons.h"
#include "framework/res/Resources.h"
#include "framework/user/Metrics.h"
#include "framework/user/Window.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNCREATE(CSplashWnd, CWnd)
IMPLEMENT_DYNCREATE(CMySplashWnd, CSplashWnd)

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
END_MESSAGE_MAP()

namespace {

constexpr UINT kSplashTextId = 218;
constexpr COLORREF kTextColour = 0xFFFFFF;
constexpr int kTextLeft = 20;
constexpr int kTextBottomGap = 13;
constexpr LONG kFontHeightDelta = 8;
constexpr char16_t kFontFace[] = u"Century Gothic";

}  // namespace

CSplashWnd::~CSplashWnd()
{
    CloseNow();
    if (bitmap)
        ::DeleteObject(bitmap);
}

BOOL CSplashWnd::LoadSplashBitmap()
{
    HANDLE loaded = ::LoadImageW(nullptr, MAKEINTRESOURCEW(bitmapResource), IMAGE_BITMAP, 0, 0,
                                 LR_CREATEDIBSECTION | LR_DEFAULTSIZE);
    if (!loaded)
        return FALSE;
    HBITMAP picture = static_cast<HBITMAP>(loaded);
    BITMAP description{};
    if (::GetObjectW(picture, sizeof(description), &description) == 0) {
        ::DeleteObject(picture);
        return FALSE;
    }
    bitmap = picture;
    width = description.bmWidth;
    height = std::abs(description.bmHeight);
    return TRUE;
}

BOOL CSplashWnd::CreateSplash()
{
    if (!LoadSplashBitmap())
        return FALSE;
    if (!owner.CreateEx(0, AfxRegisterWndClass(L"PixorySplashOwner"), L"", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr))
        return FALSE;
    // Qt gives every top-level window the desktop's shadow, so the class
    // style is kept only for what the class says about itself.
    LPCWSTR splashClass = AfxRegisterWndClass(L"PixorySplash", dropShadow ? CS_DROPSHADOW : 0);
    if (!CreateEx(WS_EX_TOPMOST, splashClass, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, owner.m_hWnd,
                  nullptr)) {
        owner.DestroyWindow();
        return FALSE;
    }
    // A palette matters only on a palette display; the picture is drawn on
    // a true-colour surface here, so none is made or realized.
    SetTimer(kLifetimeTimer, kLifetimeMs);
    return TRUE;
}

void CSplashWnd::CloseNow()
{
    closePermitted = TRUE;
    if (m_hWnd)
        KillTimer(kLifetimeTimer);
    if (owner.m_hWnd)
        owner.DestroyWindow();
    else if (m_hWnd)
        DestroyWindow();
}

int CSplashWnd::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    ::MoveWindow(m_hWnd, std::max(left, 0), std::max(top, 0), width, height, FALSE);
    return 0;
}

void CSplashWnd::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    HDC memory = ::CreateCompatibleDC(dc);
    HGDIOBJ previousBitmap = ::SelectObject(memory, bitmap);
    ::BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);

    LOGFONTW font{};
    HGDIOBJ guiFont = ::GetStockObject(DEFAULT_GUI_FONT);
    if (guiFont && ::GetObjectW(guiFont, sizeof(font), &font) != 0) {
        font.lfHeight -= kFontHeightDelta;
        std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
        std::copy(std::begin(kFontFace), std::end(kFontFace), font.lfFaceName);
        HFONT lineFont = ::CreateFontIndirectW(&font);
        HGDIOBJ previousFont = ::SelectObject(dc, lineFont);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, kTextColour);
        const std::wstring text = LoadResourceString(kSplashTextId);
        RECT measured{0, 0, 0, 0};
        ::DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
        RECT place{};
        place.left = kTextLeft;
        place.right = measured.right + kTextLeft;
        place.bottom = height - kTextBottomGap;
        place.top = place.bottom - (measured.bottom - measured.top);
        ::DrawTextW(dc, text.c_str(), -1, &place, DT_SINGLELINE | DT_END_ELLIPSIS);
        ::SelectObject(dc, previousFont ? previousFont : guiFont);
        ::DeleteObject(lineFont);
    }
    ::SelectObject(memory, previousBitmap);
    ::DeleteDC(memory);
    ::EndPaint(m_hWnd, &paint);
}

void CSplashWnd::OnClose()
{
    // Closing the owner takes the splash with it.
    if (closePermitted && owner.m_hWnd)
        owner.SendMessage(WM_CLOSE);
}

void CSplashWnd::OnTimer(UINT_PTR id)
{
    if (id != kLifetimeTimer)
        return;
    KillTimer(kLifetimeTimer);
    closePermitted = TRUE;
    PostMessage(WM_CLOSE);
}

LRESULT CSplashWnd::OnNcHitTest(WPARAM, LPARAM)
{
    return dragAnywhere ? HTCAPTION : Default();
}

CMySplashWnd::CMySplashWnd()
{
    bitmapResource = static_cast<UINT>(CDpiScale::Screen().PickForDpi(23340, 25590, 25591, 25592));
    dropShadow = TRUE;
}
