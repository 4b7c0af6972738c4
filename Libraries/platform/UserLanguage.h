#pragma once
// The user's default language as a Windows language id, from the locale
// environment (LC_ALL, LC_MESSAGES, LANG, the first that is set): "de_DE"
// gives German (Germany), "fr" French with its default sub-language. English
// (United States) when none is set or the language is not known here.
#include "platform/WinTypes.h"

LANGID GetUserDefaultLangID();
