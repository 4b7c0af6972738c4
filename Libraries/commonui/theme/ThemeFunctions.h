#pragma once
// The visual-style calls the program draws themed parts with. The parts
// are painted by the window framework's visual manager, so that themed
// controls look like the rest of the chrome: theme data opens for the
// classes it paints ("BUTTON", "PROGRESS", "TAB", "SCROLLBAR"; other class
// names give no handle and callers draw plainly), ThemeIsAppThemed answers
// whether the manager's theme is in force, and ThemeDrawBackground draws
// the standard parts and states of those classes. Calls with no theme data
// or an unknown part fail with E_FAIL (kThemeCallFailed) without drawing.
#include "common/text/ResultCodes.h"
#include "framework/win/WinDefs.h"

using HTHEME = void*;
// The general failure result (E_FAIL) of the theme calls.
constexpr HRESULT kThemeCallFailed = static_cast<HRESULT>(0x80004005u);

bool ThemeLibraryAvailable();

// Theme data of one window.
class CThemeData {
public:
    CThemeData() = default;
    CThemeData(HWND window, LPCWSTR classList);
    ~CThemeData();
    CThemeData(const CThemeData&) = delete;
    CThemeData& operator=(const CThemeData&) = delete;

    // Closes the held handle, then opens theme data for the window and the
    // semicolon-separated class names (the first one painted wins); true
    // when a handle was obtained.
    bool Open(HWND window, LPCWSTR classList);
    void Close();
    HTHEME GetHandle() const { return m_theme; }

private:
    HTHEME m_theme = nullptr;
};

HRESULT ThemeDrawBackground(const CThemeData& theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip);
// The parent's background (its WM_ERASEBKGND and WM_PRINTCLIENT) under the
// window's rectangle, drawn into `dc` in the window's client coordinates.
HRESULT ThemeDrawParentBackground(HWND window, HDC dc, const RECT* rect);
HRESULT ThemeSetWindowTheme(HWND window, LPCWSTR applicationName, LPCWSTR idList);
HRESULT ThemeEnableDialogTexture(HWND window, DWORD flags);
bool ThemeIsAppThemed();
