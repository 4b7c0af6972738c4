#pragma once
// The thread locale: a language id kept per thread for the resource loader.
// It never changes the C library's locale of the thread.
#include "platform/WinTypes.h"

constexpr WORD SORT_DEFAULT = 0x0;
constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD SUBLANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_DEFAULT = 0x01;
constexpr WORD SUBLANG_ENGLISH_US = 0x01;

constexpr LANGID MAKELANGID(WORD primary, WORD sub)
{
    return static_cast<LANGID>((static_cast<WORD>(sub) << 10) | static_cast<WORD>(primary));
}
constexpr WORD PRIMARYLANGID(LANGID language) { return static_cast<WORD>(language & 0x3FF); }
constexpr WORD SUBLANGID(LANGID language) { return static_cast<WORD>(language >> 10); }
constexpr LCID MAKELCID(LANGID language, WORD sort)
{
    return (static_cast<DWORD>(sort) << 16) | static_cast<DWORD>(language);
}
constexpr LANGID LANGIDFROMLCID(LCID locale) { return static_cast<LANGID>(locale & 0xFFFF); }

// English (United States) until a thread sets another.
constexpr LCID LOCALE_DEFAULT_THREAD = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

LCID GetThreadLocale();
// Fails (FALSE, ERROR_INVALID_PARAMETER) for a locale whose language id is 0.
BOOL SetThreadLocale(LCID locale);
