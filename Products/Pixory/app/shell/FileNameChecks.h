#pragma once
// Checks of names a person types: file names (with the message that says
// what is wrong) and numbers.
#include "framework/win/WinDefs.h"

#include <string>

// The message number of the first rule the name breaks, 0 when it is a
// valid file name: 1118 empty or blank, 1119 one of \ / : * ? " < > |,
// 604 "." or "..", 1118 a name whose only dot is its first character.
UINT FileNameProblem(const std::wstring& name);
// Whether the name is valid; when it is not and an owner window is given,
// a warning box with the message and the caption says why.
bool ValidateFileNameWithMessage(HMODULE module, HWND owner, const std::wstring& name, const std::wstring& caption);
// The same with the caption of text 1109.
bool ValidateFileName(HMODULE module, HWND owner, const std::wstring& name);

// An optional sign, then decimal digits with at most one "."; the empty
// text and a lone sign count as numbers.
bool IsNumberText(const std::wstring& text);
