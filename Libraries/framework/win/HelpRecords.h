#pragma once
// The record that comes with WM_HELP, in the layout of 64-bit Windows.
#include "framework/win/WinDefs.h"

#include <cstddef>

constexpr int HELPINFO_WINDOW = 0x0001;
constexpr int HELPINFO_MENUITEM = 0x0002;

struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};
static_assert(sizeof(HELPINFO) == 40);
static_assert(offsetof(HELPINFO, hItemHandle) == 16);
static_assert(offsetof(HELPINFO, MousePos) == 32);
