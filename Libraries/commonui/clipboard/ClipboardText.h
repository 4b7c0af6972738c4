#pragma once
// Dates and text through the clipboard.
#include "framework/win/WinDefs.h"
#include "platform/FileTime.h"

// Empties the clipboard and puts the text as Unicode text; false for null
// text or when the clipboard cannot be opened.
bool PutUnicodeTextOnClipboard(LPCWSTR text);
// Puts the moment under the "PixorySYSTEMTIME" format (the 16-byte record)
// together with its text in the user's short date and time formats.
// False for a year outside 1701..2399, a month above 12 or a day above 31.
bool CopyDateTimeToClipboard(HWND owner, const SYSTEMTIME& time);
// The moment from "PixorySYSTEMTIME", else a date parsed from the text in
// the user's short date order; true when the result is a usable date.
bool GetDateTimeFromClipboard(HWND owner, SYSTEMTIME* time);
