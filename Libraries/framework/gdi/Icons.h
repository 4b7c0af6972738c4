#pragma once
// Icons: made from icon resources (a DIB with its AND mask, or PNG),
// chosen by size from an icon group, drawn with their transparency.
#include "framework/gdi/Drawing.h"

#include <QImage>

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_SHARED = 0x8000;
constexpr UINT DI_MASK = 0x1;
constexpr UINT DI_IMAGE = 0x2;
constexpr UINT DI_NORMAL = 0x3;

// The resource id of the best image for the size in an icon group (0 and
// 0 ask for the default icon size); 0 when the group is malformed. It trusts
// the group's count of its entries: check stored groups with
// IconDirectoryFits first.
int LookupIconIdFromDirectoryEx(const BYTE* directory, BOOL isIcon, int cx, int cy, UINT flags);
// True when an icon or cursor group of `size` bytes holds every entry its
// header counts.
bool IconDirectoryFits(const BYTE* directory, size_t size);
HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL isIcon, DWORD version, int cx, int cy, UINT flags);
// The system's icons (a null module): the application icon and the
// message-box icons, shared and never destroyed.
constexpr WORD IDI_APPLICATION = 32512;
constexpr WORD IDI_HAND = 32513;
constexpr WORD IDI_ERROR = IDI_HAND;
constexpr WORD IDI_QUESTION = 32514;
constexpr WORD IDI_EXCLAMATION = 32515;
constexpr WORD IDI_WARNING = IDI_EXCLAMATION;
constexpr WORD IDI_ASTERISK = 32516;
constexpr WORD IDI_INFORMATION = IDI_ASTERISK;
HICON LoadIconW(HINSTANCE module, LPCWSTR name);
HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
BOOL DestroyIcon(HICON icon);
HICON CopyIcon(HICON icon);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH background, UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// Size and pixels of an icon (premultiplied ARGB); null image for a bad handle.
QImage IconImage(HICON icon);
