#pragma once
// The viewer's and the browser's copy command: a page of an image decoded
// afresh and offered as a device-independent bitmap, and, for an image
// read from a file, as that file (marked as a copy).
#include "framework/win/WinDefs.h"

#include <memory>

class Image;

// Rotation flags; when several are set, 180 wins over -90, which wins over 90.
constexpr DWORD COPYIMAGE_ROTATE_LEFT = 2;   // -90 degrees
constexpr DWORD COPYIMAGE_ROTATE_RIGHT = 4;  // 90 degrees
constexpr DWORD COPYIMAGE_ROTATE_180 = 8;

// `crop` is inclusive (0 <= left < right < width, likewise vertically, of
// the page as rotated); `targetSize` bounds the decoded size; `module`
// gives strings 3208 to 3210. The caller's image is left untouched when it
// has a file: a new image for the same file is decoded instead. Returns 1
// when the clipboard took the data or the user cancelled, 0 otherwise (a
// decode failure is also shown in a message box).
int CopyImageToClipboard(const std::shared_ptr<Image>& image, int page, const RECT* crop, const SIZE* targetSize,
                         HINSTANCE module, HWND owner, DWORD flags, const wchar_t* developSettings);
