#pragma once
// The animation control ("SysAnimate32"): plays the frames of a clip, one
// after the other, in a child window, and tells the parent when it starts
// and stops (WM_COMMAND with ACN_START, ACN_STOP). A clip here is a bitmap
// resource holding square frames side by side, each as tall as the bitmap;
// with ACS_TRANSPARENT the colour of its first pixel is transparent.
#include "framework/win/WinDefs.h"

inline constexpr const wchar_t* ANIMATE_CLASSW = L"SysAnimate32";

constexpr DWORD ACS_CENTER = 0x0001;
constexpr DWORD ACS_TRANSPARENT = 0x0002;
constexpr DWORD ACS_AUTOPLAY = 0x0004;
constexpr DWORD ACS_TIMER = 0x0008;

constexpr UINT ACM_PLAY = 0x0400 + 101;
constexpr UINT ACM_STOP = 0x0400 + 102;
constexpr UINT ACM_OPENW = 0x0400 + 103;
constexpr UINT ACM_ISPLAYING = 0x0400 + 104;

constexpr WORD ACN_START = 1;
constexpr WORD ACN_STOP = 2;

// Frames advance this often; a bitmap clip carries no rate of its own.
constexpr UINT kAnimationFrameMs = 100;

// The window extra bytes the class needs (the control's state follows the
// common controls' own).
int AnimationExtraBytes();

LRESULT AnimationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
