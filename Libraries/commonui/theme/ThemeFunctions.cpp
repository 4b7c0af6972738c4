#include "commonui/theme/ThemeFunctions.h"

#include "framework/afx/CDC.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/win/Messages.h"

#include <cwctype>
#include <string>

namespace {

// The classes the visual manager paints; a theme handle points at one.
enum class ThemeClass { Button, Progress, Tab, ScrollBar };

struct ThemeClassName {
    const wchar_t* name;
    ThemeClass kind;
};

constexpr ThemeClassName kClasses[] = {
    {L"BUTTON", ThemeClass::Button},
    {L"PROGRESS", ThemeClass::Progress},
    {L"TAB", ThemeClass::Tab},
    {L"SCROLLBAR", ThemeClass::ScrollBar},
};

const ThemeClassName* FindClass(std::wstring name)
{
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towupper(c));
    for (const ThemeClassName& entry : kClasses)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

using VM = CBCGPVisualManager;

// Standard part and state numbers of the classes painted.
constexpr int BP_PUSHBUTTON = 1, BP_RADIOBUTTON = 2, BP_CHECKBOX = 3, BP_GROUPBOX = 4;
constexpr int PP_BAR = 1, PP_BARVERT = 2, PP_CHUNK = 3, PP_CHUNKVERT = 4;
constexpr int TABP_TABITEM = 1, TABP_PANE = 9;
constexpr int SBP_ARROWBTN = 1, SBP_THUMBBTNHORZ = 2, SBP_THUMBBTNVERT = 3, SBP_LOWERTRACKHORZ = 4,
              SBP_UPPERTRACKVERT = 7;

// States 1 normal, 2 hot, 3 pressed, 4 disabled within each group of four.
UINT StateOfFour(int state)
{
    switch ((state - 1) % 4) {
    case 1: return VM::ButtonHighlighted;
    case 2: return VM::ButtonPressed;
    case 3: return VM::ButtonDisabled;
    default: return VM::ButtonNormal;
    }
}

bool DrawButton(VM& vm, CDC& dc, int part, int state, const RECT& r)
{
    if (state < 1)
        return false;
    switch (part) {
    case BP_PUSHBUTTON: {
        if (state > 5)
            return false;
        const UINT s = state == 5 ? VM::ButtonDefault : StateOfFour(state);
        COLORREF text = 0;
        vm.PaintButtonFace(&dc, r, s, text);
        return true;
    }
    case BP_RADIOBUTTON:
    case BP_CHECKBOX: {
        const int limit = part == BP_CHECKBOX ? 12 : 8;
        if (state > limit)
            return false;
        const UINT s = StateOfFour(state);
        const int check = (state - 1) / 4; // 0 clear, 1 checked, 2 mixed
        if (part == BP_CHECKBOX)
            vm.PaintCheckBox(&dc, r, s & VM::ButtonHighlighted, check, !(s & VM::ButtonDisabled), s & VM::ButtonPressed);
        else
            vm.PaintRadioButton(&dc, r, s & VM::ButtonHighlighted, check == 1, !(s & VM::ButtonDisabled),
                                s & VM::ButtonPressed);
        return true;
    }
    case BP_GROUPBOX: vm.PaintGroupBox(&dc, nullptr, r, nullptr); return true;
    default: return false;
    }
}

bool DrawProgress(VM& vm, CDC& dc, int part, const RECT& r)
{
    switch (part) {
    case PP_BAR:
    case PP_BARVERT: vm.PaintProgressBar(&dc, r, RECT{r.left, r.top, r.left, r.top}, part == PP_BARVERT); return true;
    case PP_CHUNK:
    case PP_CHUNKVERT: {
        // A chunk is the done part alone: painted as a bar that is all done,
        // without the bar's frame.
        const RECT grown{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(&r);
        vm.PaintProgressBar(&dc, grown, r, part == PP_CHUNKVERT);
        dc.RestoreDC(saved);
        return true;
    }
    default: return false;
    }
}

bool DrawTab(VM& vm, CDC& dc, int part, int state, const RECT& r)
{
    if (part == TABP_TABITEM) {
        vm.PaintTab(&dc, r, 0, state == 3, nullptr);
        return true;
    }
    if (part == TABP_PANE) {
        vm.PaintControlBorder(&dc, r, nullptr, FALSE);
        return true;
    }
    return false;
}

bool DrawScrollBar(VM& vm, CDC& dc, int part, int state, const RECT& r)
{
    if (part == SBP_ARROWBTN && state >= 1 && state <= 16) {
        const int direction = (state - 1) / 4; // up, down, left, right
        vm.PaintScrollArrowButton(&dc, r, direction >= 2, direction == 0 || direction == 2, StateOfFour(state));
        return true;
    }
    if ((part == SBP_THUMBBTNHORZ || part == SBP_THUMBBTNVERT) && state >= 1 && state <= 4) {
        vm.PaintScrollThumb(&dc, r, part == SBP_THUMBBTNHORZ, StateOfFour(state));
        return true;
    }
    if (part >= SBP_LOWERTRACKHORZ && part <= SBP_UPPERTRACKVERT) {
        vm.PaintScrollTrack(&dc, r, part == SBP_LOWERTRACKHORZ || part == SBP_LOWERTRACKHORZ + 1, StateOfFour(state) & VM::ButtonPressed);
        return true;
    }
    return false;
}

} // namespace

bool ThemeLibraryAvailable() { return true; }

CThemeData::CThemeData(HWND window, LPCWSTR classList) { Open(window, classList); }

CThemeData::~CThemeData() { Close(); }

bool CThemeData::Open(HWND, LPCWSTR classList)
{
    Close();
    if (!classList)
        return false;
    std::wstring list = classList;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(L';', start), list.size());
        if (const ThemeClassName* entry = FindClass(list.substr(start, end - start))) {
            m_theme = const_cast<ThemeClassName*>(entry);
            return true;
        }
        start = end + 1;
    }
    return false;
}

void CThemeData::Close() { m_theme = nullptr; }

HRESULT ThemeDrawBackground(const CThemeData& theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip)
{
    const auto* entry = static_cast<const ThemeClassName*>(theme.GetHandle());
    if (!entry)
        return kThemeCallFailed;
    if (!dc || !rect)
        return kResultInvalidArg;
    CDC target;
    target.Attach(dc);
    const int saved = target.SaveDC();
    if (clip)
        target.IntersectClipRect(clip);
    VM& vm = *VM::GetInstance();
    bool drawn = false;
    switch (entry->kind) {
    case ThemeClass::Button: drawn = DrawButton(vm, target, part, state, *rect); break;
    case ThemeClass::Progress: drawn = DrawProgress(vm, target, part, *rect); break;
    case ThemeClass::Tab: drawn = DrawTab(vm, target, part, state, *rect); break;
    case ThemeClass::ScrollBar: drawn = DrawScrollBar(vm, target, part, state, *rect); break;
    }
    target.RestoreDC(saved);
    target.Detach();
    return drawn ? kResultOk : kThemeCallFailed;
}

HRESULT ThemeDrawParentBackground(HWND window, HDC dc, const RECT* rect)
{
    HWND parent = window ? GetParent(window) : nullptr;
    if (!parent || !dc)
        return kThemeCallFailed;
    // The parent draws itself shifted so that its pixels under the window
    // land at the window's client origin.
    POINT origin{0, 0};
    MapWindowPoints(window, parent, &origin, 1);
    POINT previous{};
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
    const int saved = SaveDC(dc);
    if (rect)
        IntersectClipRect(dc, rect->left + origin.x, rect->top + origin.y, rect->right + origin.x, rect->bottom + origin.y);
    SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    RestoreDC(dc, saved);
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    return kResultOk;
}

// The visual manager decides every window's look; these calls succeed so
// that callers carry on as with visual styles on.
HRESULT ThemeSetWindowTheme(HWND, LPCWSTR, LPCWSTR) { return kResultOk; }
HRESULT ThemeEnableDialogTexture(HWND, DWORD) { return kResultOk; }

bool ThemeIsAppThemed() { return VM::GetInstance()->IsThemeActive() != FALSE; }
