#include "framework/bcg/CBCGPButton.h"

#include "framework/bcg/BCGPControlPaint.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPMemDC.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Icons.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNCREATE(CBCGPButton, CButton)

BEGIN_MESSAGE_MAP(CBCGPButton, CButton)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(BM_SETSTATE, OnStateChange)
    ON_MESSAGE(BM_SETCHECK, OnStateChange)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

namespace {

constexpr int kCheckBoxSize = 13;
constexpr int kImageGap = 4;

using VM = CBCGPVisualManager;

} // namespace

CBCGPButton::~CBCGPButton()
{
    ReleaseImages();
}

void CBCGPButton::ReleaseImages()
{
    if (m_autoDestroy) {
        for (HBITMAP b : {m_bitmap, m_bitmapHot})
            if (b)
                DeleteObject(b);
        for (HICON i : {m_icon, m_iconHot})
            if (i)
                DestroyIcon(i);
    }
    m_bitmap = m_bitmapHot = nullptr;
    m_icon = m_iconHot = nullptr;
}

void CBCGPButton::SetImage(HBITMAP image, BOOL autoDestroy, HBITMAP hotImage)
{
    ReleaseImages();
    m_bitmap = image;
    m_bitmapHot = hotImage;
    m_autoDestroy = autoDestroy;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CBCGPButton::SetImage(HICON image, BOOL autoDestroy, HICON hotImage)
{
    ReleaseImages();
    m_icon = image;
    m_iconHot = hotImage;
    m_autoDestroy = autoDestroy;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

SIZE CBCGPButton::ImageSize() const
{
    if (m_bitmap) {
        BITMAP info{};
        if (::GetObjectW(m_bitmap, sizeof info, &info))
            return SIZE{info.bmWidth, info.bmHeight};
    }
    if (m_icon) {
        const QImage image = IconImage(m_icon);
        return SIZE{image.width(), image.height()};
    }
    return SIZE{0, 0};
}

void CBCGPButton::DrawImage(CDC* dc, int x, int y, UINT state) const
{
    const bool hot = (state & VM::ButtonHighlighted) != 0;
    if (HICON icon = hot && m_iconHot ? m_iconHot : m_icon) {
        ::DrawIconEx(dc->GetSafeHdc(), x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    HBITMAP bitmap = hot && m_bitmapHot ? m_bitmapHot : m_bitmap;
    if (!bitmap)
        return;
    const SIZE size = ImageSize();
    CDC source;
    source.CreateCompatibleDC(dc);
    HGDIOBJ old = source.SelectObject(bitmap);
    dc->BitBlt(x, y, size.cx, size.cy, &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
}

BOOL CBCGPButton::IsPressed() const
{
    return (GetState() & BST_PUSHED) != 0;
}

void CBCGPButton::SizeToContent()
{
    CClientDC dc(this);
    HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    const CString text = GetWindowTextString();
    const SIZE extent = text.IsEmpty() ? SIZE{0, 0} : dc.GetTextExtent(text);
    if (old)
        dc.SelectObject(old);
    const SIZE image = ImageSize();
    const int width = image.cx + extent.cx + (image.cx && extent.cx ? kImageGap : 0) + 2 * 8;
    const int height = std::max(image.cy, extent.cy) + 2 * GetVerticalMargin();
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBCGPButton::Render(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    UINT state = VM::ButtonNormal;
    if (m_hover.IsOn())
        state |= VM::ButtonHighlighted;
    if (IsPressed())
        state |= VM::ButtonPressed;
    if (!IsWindowEnabled())
        state |= VM::ButtonDisabled;
    if (IsChecked())
        state |= VM::ButtonChecked;
    if (GetButtonStyle() == BS_DEFPUSHBUTTON)
        state |= VM::ButtonDefault;
    CBCGPMemDC memory(*dc, client);
    CDC& target = memory.GetDC();
    HGDIOBJ old = target.SelectObject(reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    OnDraw(&target, client, state);
    if (old)
        target.SelectObject(old);
}

void CBCGPButton::OnDraw(CDC* dc, const RECT& rect, UINT state)
{
    VM& vm = *VM::GetInstance();
    const UINT type = GetButtonStyle();
    const CString text = GetWindowTextString();
    const BCGPGlobalData& g = GetGlobalData();
    COLORREF textColor = (state & VM::ButtonDisabled) ? g.clrGrayedText : g.clrBtnText;
    const bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    if (check || radio) {
        // The box on the left, centred vertically; the text after it.
        vm.PaintDialogBackground(dc, this, rect);
        const int top = rect.top + (rect.bottom - rect.top - kCheckBoxSize) / 2;
        const RECT box{rect.left, top, rect.left + kCheckBoxSize, top + kCheckBoxSize};
        const BOOL enabled = !(state & VM::ButtonDisabled);
        if (check)
            vm.PaintCheckBox(dc, box, state & VM::ButtonHighlighted, GetCheck(), enabled, state & VM::ButtonPressed);
        else
            vm.PaintRadioButton(dc, box, state & VM::ButtonHighlighted, IsChecked(), enabled, state & VM::ButtonPressed);
        RECT label = rect;
        label.left = box.right + kImageGap;
        OnDrawText(dc, label, text, DT_SINGLELINE | DT_VCENTER | DT_LEFT, textColor);
        return;
    }
    if (m_bTransparent || m_nFlatStyle == BUTTONSTYLE_NOBORDERS ||
        (m_nFlatStyle == BUTTONSTYLE_FLAT && !(state & (VM::ButtonHighlighted | VM::ButtonPressed | VM::ButtonChecked)))) {
        // Flat and borderless buttons show their parent until touched.
        vm.PaintDialogBackground(dc, this, rect);
    } else {
        vm.PaintButtonFace(dc, rect, state, textColor);
    }
    const SIZE image = ImageSize();
    RECT label = rect;
    if (image.cx > 0) {
        const int textWidth = text.IsEmpty() ? 0 : dc->GetTextExtent(text).cx + kImageGap;
        int x = rect.left + (rect.right - rect.left - image.cx - textWidth) / 2;
        const int y = rect.top + (rect.bottom - rect.top - image.cy) / 2;
        if (state & VM::ButtonPressed)
            ++x;
        DrawImage(dc, x, y + ((state & VM::ButtonPressed) ? 1 : 0), state);
        label.left = x + image.cx + kImageGap;
        label.right = label.left + textWidth;
    }
    if (state & VM::ButtonPressed) {
        label.left += 1;
        label.right += 1;
        label.top += 1;
        label.bottom += 1;
    }
    OnDrawText(dc, label, text, DT_SINGLELINE | DT_VCENTER | (image.cx > 0 ? DT_LEFT : DT_CENTER), textColor);
    if (m_bDrawFocus && ::GetFocus() == m_hWnd) {
        const RECT focus{rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3};
        dc->DrawFocusRect(&focus);
    }
}

void CBCGPButton::OnDrawText(CDC* dc, const RECT& rect, const CString& text, UINT format, COLORREF color)
{
    if (text.IsEmpty())
        return;
    RECT r = rect;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(color);
    dc->DrawText(text, &r, format);
}

void CBCGPButton::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

void CBCGPButton::OnMouseMove(UINT, POINT)
{
    m_hover.OnMove(m_hWnd);
    Default();
}

LRESULT CBCGPButton::OnMouseLeave(WPARAM, LPARAM)
{
    m_hover.OnLeave(m_hWnd);
    return 0;
}

LRESULT CBCGPButton::OnPrintClient(WPARAM dc, LPARAM)
{
    return BCGPRenderPrintClient(dc, [this](CDC* target) { Render(target); });
}

LRESULT CBCGPButton::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}

LRESULT CBCGPButton::OnStateChange(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}
