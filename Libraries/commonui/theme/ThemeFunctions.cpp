#include "commonui/theme/ThemeFunctions.h"

// There is no visual-style library to load here, so each call takes the
// substitute that a missing library gets.

bool ThemeLibraryAvailable() { return false; }

CThemeData::CThemeData(HWND window, LPCWSTR classList) { Open(window, classList); }

CThemeData::~CThemeData() { Close(); }

bool CThemeData::Open(HWND, LPCWSTR)
{
    Close();
    m_theme = nullptr;
    return m_theme != nullptr;
}

void CThemeData::Close() { m_theme = nullptr; }

HRESULT ThemeDrawBackground(const CThemeData&, HDC, int, int, const RECT*, const RECT*) { return kThemeCallFailed; }
HRESULT ThemeDrawParentBackground(HWND, HDC, const RECT*) { return kThemeCallFailed; }
HRESULT ThemeSetWindowTheme(HWND, LPCWSTR, LPCWSTR) { return kThemeCallFailed; }
HRESULT ThemeEnableDialogTexture(HWND, DWORD) { return kThemeCallFailed; }
bool ThemeIsAppThemed() { return false; }
