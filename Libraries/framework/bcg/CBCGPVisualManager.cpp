#include "framework/bcg/CBCGPVisualManager.h"

#include "framework/afx/CWnd.h"
#include "framework/bcg/BCGPControlBarStyles.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/MessageQueue.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/win/Messages.h"
#include "framework/win/Styles.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CBCGPVisualManager, CObject)

namespace {

// The manager and the class it is made from; user-interface thread only.
std::unique_ptr<CBCGPVisualManager>& Instance()
{
    static std::unique_ptr<CBCGPVisualManager> instance;
    return instance;
}

const CRuntimeClass*& ManagerClass()
{
    static const CRuntimeClass* managerClass = nullptr;
    return managerClass;
}

BOOL CollectWindow(HWND hwnd, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

RECT Inflated(RECT r, int dx, int dy)
{
    r.left -= dx;
    r.top -= dy;
    r.right += dx;
    r.bottom += dy;
    return r;
}

} // namespace

CBCGPVisualManager::CBCGPVisualManager() = default;
CBCGPVisualManager::~CBCGPVisualManager() = default;

CBCGPVisualManager* CBCGPVisualManager::GetInstance()
{
    auto& instance = Instance();
    if (!instance) {
        CObject* made = ManagerClass() ? ManagerClass()->CreateObject() : nullptr;
        if (made && made->IsKindOf(RUNTIME_CLASS(CBCGPVisualManager)))
            instance.reset(static_cast<CBCGPVisualManager*>(made));
        else {
            delete made;
            instance = std::make_unique<CBCGPVisualManager>();
        }
        instance->OnUpdateSystemColors();
    }
    return instance.get();
}

BOOL CBCGPVisualManager::SetDefaultManager(const CRuntimeClass* managerClass)
{
    if (managerClass) {
        // Made once to be checked; the object that passes is installed.
        CObject* probe = managerClass->CreateObject();
        const bool fits = probe && probe->IsKindOf(RUNTIME_CLASS(CBCGPVisualManager));
        if (!fits) {
            delete probe;
            return FALSE;
        }
        ManagerClass() = managerClass;
        Instance().reset(static_cast<CBCGPVisualManager*>(probe));
        Instance()->OnUpdateSystemColors();
    } else {
        ManagerClass() = nullptr;
        Instance().reset();
        GetInstance();
    }
    BroadcastChange();
    return TRUE;
}

void CBCGPVisualManager::DestroyInstance()
{
    Instance().reset();
}

void CBCGPVisualManager::BroadcastChange()
{
    std::vector<HWND> tops;
    EnumThreadWindows(CurrentThreadIdForWindows(), CollectWindow, reinterpret_cast<LPARAM>(&tops));
    for (HWND top : tops) {
        if (!IsWindow(top))
            continue;
        // Collected first: a handler may create or destroy windows.
        std::vector<HWND> all{top};
        EnumChildWindows(top, CollectWindow, reinterpret_cast<LPARAM>(&all));
        for (HWND hwnd : all)
            if (IsWindow(hwnd))
                SendMessageW(hwnd, BCGM_CHANGEVISUALMANAGER, 0, 0);
        if (IsWindow(top))
            InvalidateRect(top, nullptr, TRUE);
        for (HWND hwnd : all)
            if (IsWindow(hwnd))
                InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void CBCGPVisualManager::OnUpdateSystemColors()
{
    ApplyGlobalColors();
}

void CBCGPVisualManager::ApplyGlobalColors()
{
    GetGlobalData().UpdateSysColors();
}

BOOL CBCGPVisualManager::IsThemeActive() const
{
    HDC screen = GetDC(nullptr);
    const int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 32;
    if (screen)
        ReleaseDC(nullptr, screen);
    return bits > 8 && !GetGlobalData().IsHighContrastMode();
}

COLORREF CBCGPVisualManager::Blend(COLORREF a, COLORREF b, int percentOfA)
{
    const auto mix = [percentOfA](int x, int y) { return (x * percentOfA + y * (100 - percentOfA)) / 100; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void CBCGPVisualManager::PaintText(CDC* dc, const RECT& rect, LPCWSTR text, COLORREF color, UINT format)
{
    if (!text || !*text)
        return;
    RECT r = rect;
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF old = dc->SetTextColor(color);
    dc->DrawText(text, -1, &r, format);
    dc->SetTextColor(old);
    dc->SetBkMode(mode);
}

COLORREF CBCGPVisualManager::FaceColor(UINT state) const
{
    const BCGPGlobalData& g = GetGlobalData();
    if (state & ButtonDisabled)
        return g.clrBtnFace;
    if (state & ButtonPressed)
        return Blend(g.clrHilite, g.clrBtnFace, 45);
    if (state & (ButtonHighlighted | ButtonChecked))
        return Blend(g.clrHilite, g.clrWindow, 25);
    return g.clrBtnFace;
}

void CBCGPVisualManager::PaintFrameCaption(CDC* dc, const RECT& caption, LPCWSTR title, BOOL active)
{
    const BCGPGlobalData& g = GetGlobalData();
    CBCGPDrawManager draw(*dc);
    draw.FillGradient(caption, active ? g.clrActiveCaption : g.clrInactiveCaption,
                      active ? g.clrActiveCaptionGradient : g.clrInactiveCaptionGradient, FALSE);
    RECT text = caption;
    text.left += 6;
    PaintText(dc, text, title, active ? g.clrCaptionText : g.clrInactiveCaptionText,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CBCGPVisualManager::PaintCaptionButton(CDC* dc, CWnd*, const RECT& rect, UINT command, UINT state, BOOL active)
{
    const BCGPGlobalData& g = GetGlobalData();
    const COLORREF caption = active ? g.clrActiveCaption : g.clrInactiveCaption;
    COLORREF face = static_cast<COLORREF>(-1);
    if (state & ButtonPressed)
        face = command == SC_CLOSE ? RGB(160, 30, 30) : Blend(g.clrBtnDkShadow, caption, 40);
    else if (state & ButtonHighlighted)
        face = command == SC_CLOSE ? RGB(210, 50, 50) : Blend(g.clrBtnHilite, caption, 30);
    CBCGPDrawManager draw(*dc);
    draw.DrawRect(rect, face, static_cast<COLORREF>(-1));
    const CBCGPDrawManager::Glyph glyph = command == SC_CLOSE      ? CBCGPDrawManager::GlyphClose
                                          : command == SC_MINIMIZE ? CBCGPDrawManager::GlyphMinimize
                                          : command == SC_RESTORE  ? CBCGPDrawManager::GlyphRestore
                                          : command == BCGP_SC_PIN ? CBCGPDrawManager::GlyphPin
                                                                   : CBCGPDrawManager::GlyphMaximize;
    const int tone = (state & ButtonDisabled) ? 2 : CBCGPDrawManager::ToneForBackground(face == static_cast<COLORREF>(-1) ? caption : face);
    draw.DrawGlyph(rect, glyph, tone);
}

void CBCGPVisualManager::PaintFrameBorder(CDC* dc, CWnd*, const RECT& rect, BOOL active)
{
    const BCGPGlobalData& g = GetGlobalData();
    dc->Draw3dRect(&rect, active ? g.clrActiveBorder : g.clrInactiveBorder, g.clrBtnDkShadow);
}

void CBCGPVisualManager::PaintBarBackground(CDC* dc, CWnd*, const RECT& client, const RECT&)
{
    dc->FillSolidRect(&client, GetGlobalData().clrBarFace);
}

void CBCGPVisualManager::PaintGripper(CDC* dc, const RECT& rect, BOOL horizontal, CWnd*)
{
    // A column (or row) of dots along the bar's near edge.
    const BCGPGlobalData& g = GetGlobalData();
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    if (horizontal)
        for (int y = rect.top + 2; y + 2 <= rect.bottom - 2; y += 4)
            dc->FillSolidRect(cx - 1, y, 2, 2, g.clrBarShadow);
    else
        for (int x = rect.left + 2; x + 2 <= rect.right - 2; x += 4)
            dc->FillSolidRect(x, cy - 1, 2, 2, g.clrBarShadow);
}

void CBCGPVisualManager::PaintSeparator(CDC* dc, CWnd*, const RECT& rect, BOOL horizontal)
{
    const BCGPGlobalData& g = GetGlobalData();
    if (horizontal)
        dc->FillSolidRect(rect.left, (rect.top + rect.bottom) / 2, rect.right - rect.left, 1, g.clrBarShadow);
    else
        dc->FillSolidRect((rect.left + rect.right) / 2, rect.top, 1, rect.bottom - rect.top, g.clrBarShadow);
}

void CBCGPVisualManager::PaintButtonInterior(CDC* dc, CBCGPToolbarButton*, CWnd*, const RECT& rect, UINT state)
{
    if (state & (ButtonHighlighted | ButtonPressed | ButtonChecked))
        dc->FillSolidRect(&rect, FaceColor(state));
}

void CBCGPVisualManager::PaintButtonBorder(CDC* dc, CBCGPToolbarButton*, const RECT& rect, UINT state)
{
    if (state & (ButtonHighlighted | ButtonPressed | ButtonChecked))
        dc->Draw3dRect(&rect, GetGlobalData().clrHilite, GetGlobalData().clrHilite);
}

COLORREF CBCGPVisualManager::ToolbarButtonTextColor(CBCGPToolbarButton*, UINT state)
{
    return (state & ButtonDisabled) ? GetGlobalData().clrGrayedText : GetGlobalData().clrBarText;
}

void CBCGPVisualManager::PaintMenuBackground(CDC* dc, const RECT& rect)
{
    const BCGPGlobalData& g = GetGlobalData();
    CBCGPDrawManager(*dc).DrawRect(rect, g.clrBarWindow, g.clrBarShadow);
}

void CBCGPVisualManager::PaintMenuItem(CDC* dc, const RECT& rect, LPCWSTR text, UINT state)
{
    const BCGPGlobalData& g = GetGlobalData();
    CBCGPDrawManager draw(*dc);
    COLORREF background = g.clrBarWindow;
    if ((state & ButtonHighlighted) && !(state & ButtonDisabled)) {
        background = Blend(g.clrHilite, g.clrBarWindow, 30);
        draw.DrawRect(rect, background, g.clrHilite);
    } else {
        dc->FillSolidRect(&rect, background);
    }
    // A gutter for the check mark, as wide as the item is high.
    const int gutter = rect.bottom - rect.top;
    if (state & ButtonChecked) {
        const RECT box{rect.left, rect.top, rect.left + gutter, rect.bottom};
        draw.DrawGlyph(box, CBCGPDrawManager::GlyphCheck, MenuGlyphTone(background));
    }
    const COLORREF textColor = (state & ButtonDisabled) ? g.clrGrayedText : g.clrMenuText;
    std::wstring label = text ? text : L"";
    std::wstring shortcut;
    if (const size_t tab = label.find(L'\t'); tab != std::wstring::npos) {
        shortcut = label.substr(tab + 1);
        label.resize(tab);
    }
    RECT r = rect;
    r.left += gutter + 4;
    r.right -= 8;
    PaintText(dc, r, label.c_str(), textColor, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    PaintText(dc, r, shortcut.c_str(), textColor, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
}

void CBCGPVisualManager::PaintMenuArrow(CDC* dc, int arrow, const RECT& rect, int cx, int cy)
{
    RECT box = rect;
    box.left += (rect.right - rect.left - cx) / 2;
    box.top += (rect.bottom - rect.top - cy) / 2;
    box.right = box.left + cx;
    box.bottom = box.top + cy;
    const CBCGPDrawManager::Glyph glyph = arrow == 0   ? CBCGPDrawManager::GlyphArrowDown
                                          : arrow == 1 ? CBCGPDrawManager::GlyphArrowUp
                                          : arrow == 2 ? CBCGPDrawManager::GlyphArrowLeft
                                                       : CBCGPDrawManager::GlyphArrowRight;
    CBCGPDrawManager(*dc).DrawGlyph(box, glyph, 0);
}

int CBCGPVisualManager::MenuGlyphTone(COLORREF background)
{
    return CBCGPDrawManager::ToneForBackground(background);
}

void CBCGPVisualManager::PaintStatusPane(CDC* dc, CWnd*, const RECT& rect, LPCWSTR text, UINT)
{
    const BCGPGlobalData& g = GetGlobalData();
    dc->FillSolidRect(&rect, g.clrBarFace);
    dc->FillSolidRect(rect.right - 1, rect.top + 2, 1, rect.bottom - rect.top - 4, g.clrBarShadow);
    RECT r = rect;
    r.left += 4;
    PaintText(dc, r, text, g.clrBarText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CBCGPVisualManager::PaintTabStripBackground(CDC* dc, const RECT& rect, CWnd*)
{
    const BCGPGlobalData& g = GetGlobalData();
    dc->FillSolidRect(&rect, g.clrBarFace);
    dc->FillSolidRect(rect.left, rect.bottom - 1, rect.right - rect.left, 1, g.clrBarShadow);
}

void CBCGPVisualManager::PaintTab(CDC* dc, const RECT& rect, int, BOOL active, CWnd*)
{
    const BCGPGlobalData& g = GetGlobalData();
    // The active tab joins the page below it: no bottom edge.
    const COLORREF face = active ? g.clrWindow : Blend(g.clrBarShadow, g.clrBarFace, 20);
    dc->FillSolidRect(&rect, face);
    dc->FillSolidRect(rect.left, rect.top, rect.right - rect.left, 1, g.clrBarShadow);
    dc->FillSolidRect(rect.left, rect.top, 1, rect.bottom - rect.top, g.clrBarShadow);
    dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.bottom - rect.top, g.clrBarShadow);
    if (active)
        dc->FillSolidRect(rect.left + 1, rect.top + 1, rect.right - rect.left - 2, 2, g.clrHilite);
    else
        dc->FillSolidRect(rect.left, rect.bottom - 1, rect.right - rect.left, 1, g.clrBarShadow);
}

void CBCGPVisualManager::PaintTabLabel(CDC* dc, const RECT& rect, int, CWnd*, COLORREF text, LPCWSTR label)
{
    PaintText(dc, rect, label, text, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CBCGPVisualManager::PaintScrollTrack(CDC* dc, const RECT& rect, BOOL, BOOL pressed)
{
    const BCGPGlobalData& g = GetGlobalData();
    dc->FillSolidRect(&rect, pressed ? Blend(g.clrBarShadow, g.clrBarFace, 40) : Blend(g.clrBarShadow, g.clrBarFace, 15));
}

void CBCGPVisualManager::PaintScrollThumb(CDC* dc, const RECT& rect, BOOL, UINT state)
{
    const BCGPGlobalData& g = GetGlobalData();
    const COLORREF face = (state & ButtonPressed) ? g.clrBarDkShadow : (state & ButtonHighlighted) ? g.clrBarShadow
                                                                                                  : Blend(g.clrBarShadow, g.clrBarFace, 60);
    CBCGPDrawManager(*dc).DrawRect(Inflated(rect, -1, -1), face, static_cast<COLORREF>(-1));
}

void CBCGPVisualManager::PaintScrollArrowButton(CDC* dc, const RECT& rect, BOOL horizontal, BOOL first, UINT state)
{
    dc->FillSolidRect(&rect, FaceColor(state & ~ButtonDisabled));
    const CBCGPDrawManager::Glyph glyph = horizontal ? (first ? CBCGPDrawManager::GlyphArrowLeft : CBCGPDrawManager::GlyphArrowRight)
                                                     : (first ? CBCGPDrawManager::GlyphArrowUp : CBCGPDrawManager::GlyphArrowDown);
    CBCGPDrawManager(*dc).DrawGlyph(rect, glyph, (state & ButtonDisabled) ? 2 : 1);
}

void CBCGPVisualManager::PaintScrollCorner(CDC* dc, const RECT& rect)
{
    dc->FillSolidRect(&rect, GetGlobalData().clrBarFace);
}

void CBCGPVisualManager::PaintPaneCaption(CDC* dc, CWnd*, BOOL active, const RECT& caption)
{
    const BCGPGlobalData& g = GetGlobalData();
    dc->FillSolidRect(&caption, active ? g.clrActiveCaption : g.clrBarShadow);
}

void CBCGPVisualManager::PaintPaneCaptionText(CDC* dc, CWnd*, BOOL active, const RECT& rect, LPCWSTR text)
{
    const BCGPGlobalData& g = GetGlobalData();
    RECT r = rect;
    r.left += 4;
    PaintText(dc, r, text, active ? g.clrCaptionText : g.clrBarText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CBCGPVisualManager::PaintSplitter(CDC* dc, CWnd*, const RECT& rect, BOOL drawEdge)
{
    const BCGPGlobalData& g = GetGlobalData();
    dc->FillSolidRect(&rect, g.clrBarFace);
    if (drawEdge)
        dc->Draw3dRect(&rect, g.clrBarHilite, g.clrBarShadow);
}

void CBCGPVisualManager::PaintMiniFrameCaption(CDC* dc, const RECT& caption, LPCWSTR title, BOOL active)
{
    PaintPaneCaption(dc, nullptr, active, caption);
    PaintPaneCaptionText(dc, nullptr, active, caption, title);
}

void CBCGPVisualManager::PaintMiniFrameBorder(CDC* dc, CWnd*, const RECT& rect)
{
    const BCGPGlobalData& g = GetGlobalData();
    dc->Draw3dRect(&rect, g.clrBarShadow, g.clrBarShadow);
    const RECT inner = Inflated(rect, -1, -1);
    dc->Draw3dRect(&inner, g.clrBarFace, g.clrBarFace);
}

void CBCGPVisualManager::PaintAutoHideButton(CDC* dc, const RECT& rect, CWnd*)
{
    dc->FillSolidRect(&rect, GetGlobalData().clrBarFace);
}

void CBCGPVisualManager::PaintAutoHideButtonBorder(CDC* dc, const RECT& rect, CWnd*)
{
    const BCGPGlobalData& g = GetGlobalData();
    dc->Draw3dRect(&rect, g.clrBarShadow, g.clrBarShadow);
}

COLORREF CBCGPVisualManager::AutoHideButtonTextColor(CWnd*) { return GetGlobalData().clrBarText; }

void CBCGPVisualManager::PaintSmartDockingMarker(CDC* dc, const RECT& rect, DWORD side, BOOL highlighted)
{
    const BCGPGlobalData& g = GetGlobalData();
    CBCGPDrawManager draw(*dc);
    draw.DrawRect(rect, highlighted ? Blend(g.clrHilite, g.clrBarFace, 40) : g.clrBarFace, g.clrBarShadow);
    const CBCGPDrawManager::Glyph glyph = side == CBRS_ALIGN_LEFT    ? CBCGPDrawManager::GlyphArrowLeft
                                          : side == CBRS_ALIGN_TOP   ? CBCGPDrawManager::GlyphArrowUp
                                          : side == CBRS_ALIGN_RIGHT ? CBCGPDrawManager::GlyphArrowRight
                                                                     : CBCGPDrawManager::GlyphArrowDown;
    draw.DrawGlyph(rect, glyph, CBCGPDrawManager::ToneForBackground(highlighted ? g.clrHilite : g.clrBarFace));
}

COLORREF CBCGPVisualManager::ListControlFillColor(CWnd*) { return GetGlobalData().clrWindow; }

COLORREF CBCGPVisualManager::ListControlTextColor(CWnd*) { return GetGlobalData().clrWindowText; }

BOOL CBCGPVisualManager::PaintPushButton(CDC* dc, const RECT& rect, CWnd* button, COLORREF& textColor)
{
    UINT state = ButtonNormal;
    if (button && button->m_hWnd) {
        const LRESULT s = ::SendMessageW(button->m_hWnd, BM_GETSTATE, 0, 0);
        if (s & BST_PUSHED)
            state |= ButtonPressed;
        if (!::IsWindowEnabled(button->m_hWnd))
            state |= ButtonDisabled;
        if ((::GetWindowLongPtrW(button->m_hWnd, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
            state |= ButtonDefault;
    }
    PaintButtonFace(dc, rect, state, textColor);
    return TRUE;
}

void CBCGPVisualManager::PaintButtonFace(CDC* dc, const RECT& rect, UINT state, COLORREF& textColor)
{
    const BCGPGlobalData& g = GetGlobalData();
    const COLORREF border = (state & ButtonDisabled)                                       ? g.clrBtnShadow
                            : (state & (ButtonHighlighted | ButtonPressed | ButtonDefault)) ? g.clrHilite
                                                                                           : g.clrBtnShadow;
    CBCGPDrawManager(*dc).DrawRect(rect, FaceColor(state), border);
    if ((state & ButtonDefault) && !(state & ButtonDisabled)) {
        const RECT inner = Inflated(rect, -1, -1);
        dc->Draw3dRect(&inner, g.clrHilite, g.clrHilite);
    }
    textColor = (state & ButtonDisabled) ? g.clrGrayedText : g.clrBtnText;
}

void CBCGPVisualManager::PaintCheckBox(CDC* dc, const RECT& box, BOOL highlighted, int checkState, BOOL enabled, BOOL pushed)
{
    const BCGPGlobalData& g = GetGlobalData();
    const COLORREF face = !enabled ? g.clrBtnFace : pushed ? Blend(g.clrHilite, g.clrWindow, 30) : g.clrWindow;
    CBCGPDrawManager draw(*dc);
    draw.DrawRect(box, face, highlighted && enabled ? g.clrHilite : g.clrBtnShadow);
    if (checkState == 1)
        draw.DrawGlyph(box, CBCGPDrawManager::GlyphCheck, enabled ? 0 : 2);
    else if (checkState == 2)
        dc->FillSolidRect(box.left + 3, box.top + 3, box.right - box.left - 6, box.bottom - box.top - 6,
                          enabled ? g.clrBtnText : g.clrGrayedText);
}

void CBCGPVisualManager::PaintRadioButton(CDC* dc, const RECT& box, BOOL highlighted, BOOL checked, BOOL enabled, BOOL pushed)
{
    const BCGPGlobalData& g = GetGlobalData();
    const COLORREF face = !enabled ? g.clrBtnFace : pushed ? Blend(g.clrHilite, g.clrWindow, 30) : g.clrWindow;
    CBCGPDrawManager draw(*dc);
    draw.DrawEllipse(box, face, highlighted && enabled ? g.clrHilite : g.clrBtnShadow);
    if (checked)
        draw.DrawGlyph(box, CBCGPDrawManager::GlyphRadio, enabled ? 0 : 2);
}

BOOL CBCGPVisualManager::PaintDialogBackground(CDC* dc, CWnd*, const RECT& rect)
{
    dc->FillSolidRect(&rect, GetGlobalData().clrBtnFace);
    return TRUE;
}

BOOL CBCGPVisualManager::PaintMessageBoxBackground(CDC* dc, CWnd* window, const RECT& rect)
{
    return PaintDialogBackground(dc, window, rect);
}

void CBCGPVisualManager::PaintGroupBox(CDC* dc, CWnd*, const RECT& rect, LPCWSTR caption)
{
    const BCGPGlobalData& g = GetGlobalData();
    SIZE text{0, 0};
    if (caption && *caption)
        text = dc->GetTextExtent(caption, static_cast<int>(wcslen(caption)));
    RECT frame = rect;
    frame.top += text.cy / 2;
    dc->Draw3dRect(&frame, g.clrBtnShadow, g.clrBtnShadow);
    if (text.cx > 0) {
        const RECT label{rect.left + 6, rect.top, rect.left + 10 + text.cx, rect.top + text.cy};
        dc->FillSolidRect(&label, g.clrBtnFace);
        PaintText(dc, label, caption, g.clrBtnText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
}

void CBCGPVisualManager::PaintProgressBar(CDC* dc, const RECT& bar, const RECT& done, BOOL)
{
    const BCGPGlobalData& g = GetGlobalData();
    CBCGPDrawManager(*dc).DrawRect(bar, g.clrWindow, g.clrBtnShadow);
    const RECT inner{std::max(done.left, bar.left + 1), std::max(done.top, bar.top + 1), std::min(done.right, bar.right - 1),
                     std::min(done.bottom, bar.bottom - 1)};
    if (inner.right > inner.left && inner.bottom > inner.top)
        dc->FillSolidRect(&inner, g.clrHilite);
}

void CBCGPVisualManager::PaintSliderChannel(CDC* dc, CWnd*, const RECT& rect, BOOL)
{
    CBCGPDrawManager(*dc).DrawRect(rect, GetGlobalData().clrBarShadow, static_cast<COLORREF>(-1));
}

void CBCGPVisualManager::PaintSliderThumb(CDC* dc, CWnd*, const RECT& rect, UINT state)
{
    const BCGPGlobalData& g = GetGlobalData();
    CBCGPDrawManager(*dc).DrawRect(rect, FaceColor(state), (state & ButtonDisabled) ? g.clrBtnShadow : g.clrHilite);
}

void CBCGPVisualManager::PaintSpinButtons(CDC* dc, const RECT& rect, UINT state, BOOL horizontal, CWnd*)
{
    RECT first = rect, second = rect;
    if (horizontal)
        first.right = second.left = (rect.left + rect.right) / 2;
    else
        first.bottom = second.top = (rect.top + rect.bottom) / 2;
    PaintScrollArrowButton(dc, first, horizontal, TRUE, state & ButtonDisabled);
    PaintScrollArrowButton(dc, second, horizontal, FALSE, state & ButtonDisabled);
}

void CBCGPVisualManager::PaintComboDropButton(CDC* dc, const RECT& rect, UINT state, CWnd*)
{
    dc->FillSolidRect(&rect, FaceColor(state));
    CBCGPDrawManager(*dc).DrawGlyph(rect, CBCGPDrawManager::GlyphArrowDown, (state & ButtonDisabled) ? 2 : 0);
}

void CBCGPVisualManager::PaintControlBorder(CDC* dc, const RECT& rect, CWnd*, BOOL highlighted)
{
    const BCGPGlobalData& g = GetGlobalData();
    const COLORREF c = highlighted ? g.clrHilite : g.clrBtnShadow;
    dc->Draw3dRect(&rect, c, c);
}

void CBCGPVisualManager::PaintListBoxItem(CDC* dc, CWnd*, int, const RECT& rect, UINT state)
{
    const BCGPGlobalData& g = GetGlobalData();
    const COLORREF face = (state & ButtonChecked) ? g.clrHilite : (state & ButtonHighlighted) ? Blend(g.clrHilite, g.clrWindow, 20)
                                                                                            : g.clrWindow;
    dc->FillSolidRect(&rect, face);
}

COLORREF CBCGPVisualManager::EditTextColor(CWnd*)
{
    return GetGlobalData().clrWindowText;
}

HBRUSH CBCGPVisualManager::EditBackgroundBrush(CWnd*)
{
    return GetGlobalData().brWindow;
}

COLORREF CBCGPVisualManager::EditPromptTextColor(CWnd*)
{
    return GetGlobalData().clrPrompt;
}

void CBCGPVisualManager::PaintToolTip(CDC* dc, const RECT& rect, LPCWSTR text)
{
    const COLORREF back = GetSysColor(COLOR_INFOBK), fore = GetSysColor(COLOR_INFOTEXT);
    CBCGPDrawManager(*dc).DrawRect(rect, back, GetGlobalData().clrBarShadow);
    RECT r = Inflated(rect, -3, -2);
    PaintText(dc, r, text, fore, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}
