#pragma once
// The clipboard: standard and registered formats carrying exact byte
// payloads in global memory blocks. Data set here is also published to the
// desktop clipboard (text, images, and registered formats under their own
// MIME types); data of other programs is read from it.
#include "framework/ole/MimeFormats.h"
#include "framework/win/WinDefs.h"

#include <string>

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;
constexpr UINT CF_LOCALE = 16;
constexpr UINT CF_DIBV5 = 17;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Takes the block: the clipboard keeps a copy of its bytes and frees it.
// Returns the clipboard's own handle of the data, or null on failure.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's block for the format (valid until the clipboard is
// emptied or closed by another change); null when the format is absent.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
UINT EnumClipboardFormats(UINT previous);
int CountClipboardFormats();
HWND GetClipboardOwner();
UINT RegisterClipboardFormatW(LPCWSTR name);
int GetClipboardFormatNameW(UINT format, LPWSTR buffer, int capacity);
