#pragma once
// The language resource module: every text, dialog, menu and picture the
// program shows comes from it. It lies beside the program as
// "<language id>/<program file name>.dll"; the language id is "1033" unless
// the machine-wide key "SOFTWARE\Zvk Systems\ResourceLangID" has a value
// named by the program's full path.
//
// The module is loaded by its absolute path only, never searched for, and a
// language id that is not all digits (at most five, a 16-bit number) is
// refused, so a stored value cannot lead the program to a file elsewhere.
#include "platform/WinTypes.h"

#include <filesystem>
#include <string>

struct LanguageModuleLoad {
    HMODULE module = nullptr;
    LANGID language = 0;
    std::filesystem::path path;  // what was tried
    std::wstring error;          // why it failed; empty on success
};

// The language id stored for `programPath`, or "1033".
std::wstring ReadResourceLanguageId(const std::filesystem::path& programPath);
// Loads the module for the language beside the program.
LanguageModuleLoad LoadLanguageModule(const std::filesystem::path& programPath, const std::wstring& languageId);
