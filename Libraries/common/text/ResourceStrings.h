#pragma once
// String resources of the language resource module, by number.
//
// The common library does not read resource files itself: the resource
// loader of the program installs its lookup at start-up. Until then (and in
// headless tools) every string is missing.
#include "common/text/ResultCodes.h"

#include <cstddef>

using ResourceStringLoader = int (*)(HINSTANCE module, UINT id, wchar_t* buffer, int bufferChars);

void SetResourceStringLoader(ResourceStringLoader loader);

// Copies string id of module into buffer (terminated, cut to fit); returns
// its length, 0 when the string is missing.
int LoadResourceString(HINSTANCE module, UINT id, wchar_t* buffer, int bufferChars);

// Loads string id (at most 255 characters) and formats the arguments with it
// (see SPrintfW) into out, which holds outBytes bytes; the output always ends
// with a terminator. kResultOk, kResultInsufficientBuffer when the text was
// cut, kResultInvalidArg when the string is missing or the size is invalid.
HRESULT FormatResourceString(wchar_t* out, std::size_t outBytes, HINSTANCE module, UINT id, ...);
