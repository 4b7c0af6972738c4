#pragma once
// Conversions between wide text and UTF-8 in caller- or callee-allocated
// buffers, and string copies. Strings returned "new" are new[] arrays that the
// caller frees with delete[].
//
// For the string_view forms (returning std::string / std::wstring) see
// platform/CodePages.h.
#include "platform/CodePages.h"

// Converts wide text to UTF-8. With size -1 a buffer of the needed size is
// allocated with new[] and stored through *buffer (null on failure). With a
// size, *buffer must already hold that many bytes. Returns the bytes written
// including the terminator, 0 on failure (null text or pointer, output too
// small).
int WideToUtf8(const wchar_t* text, char** buffer, int size);

// The same from UTF-8 to wide text; sizes are in wide characters.
int Utf8ToWide(const char* text, wchar_t** buffer, int size);

// A new[] copy of the text; null gives a new empty string. Null only when no
// memory is left.
wchar_t* DupString(const wchar_t* text);
char* DupStringA(const char* text);
