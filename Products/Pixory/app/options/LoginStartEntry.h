#pragma once
// Starting the program when the user logs in: an autostart desktop entry
// ($XDG_CONFIG_HOME/autostart/<name>.desktop) whose Exec line runs the
// program with its arguments. The program path is always quoted and escaped,
// so that a path with blanks or shell characters starts that program and
// nothing else.
#include <filesystem>
#include <string>

namespace login_start {

std::filesystem::path EntryPath(const wchar_t* name);

// Whether an entry of that name exists with a non-empty Exec line (and is
// not hidden, which the desktop treats as absent).
bool EntryExists(const wchar_t* name);

// Writes the entry (replacing it whole, never half-written); false on
// failure.
bool WriteEntry(const wchar_t* name, const std::wstring& programPath, const std::wstring& arguments);

// Removes the entry; true when it is gone afterwards.
bool RemoveEntry(const wchar_t* name);

// The program path as one quoted Exec argument, escaped for the quoting and
// then for the desktop entry's string rules.
std::string QuoteExecArgument(const std::wstring& argument);
// The whole UTF-8 text of an entry.
std::string EntryText(const wchar_t* name, const std::wstring& programPath, const std::wstring& arguments);

}  // namespace login_start
