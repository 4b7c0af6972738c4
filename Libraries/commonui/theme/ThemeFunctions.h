#pragma once
// The visual-style calls the program draws themed parts with. Visual
// styles are not part of this platform: the library is never found, so
// every theme handle is null, ThemeIsAppThemed answers false and the
// drawing and setting calls return E_FAIL (kThemeCallFailed) without doing anything; callers
// then draw unthemed.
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
    // semicolon-separated class names; true when a handle was obtained.
    bool Open(HWND window, LPCWSTR classList);
    void Close();
    HTHEME GetHandle() const { return m_theme; }

private:
    HTHEME m_theme = nullptr;
};

HRESULT ThemeDrawBackground(const CThemeData& theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip);
HRESULT ThemeDrawParentBackground(HWND window, HDC dc, const RECT* rect);
HRESULT ThemeSetWindowTheme(HWND window, LPCWSTR applicationName, LPCWSTR idList);
HRESULT ThemeEnableDialogTexture(HWND window, DWORD flags);
bool ThemeIsAppThemed();
