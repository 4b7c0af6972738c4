#pragma once
// Dialogs run from templates of the resource modules, with a font: a
// template without a font of its own gets the default GUI font at that
// font's own size. (Templates that name their font keep it; the font
// substitution of double-byte systems does not arise here.)
#include "framework/win/WinDefs.h"

#include <cstddef>
#include <vector>

// The dialog's result, or -1 when the template cannot be found.
INT_PTR DialogBoxFromTemplate(HMODULE module, LPCWSTR name, HWND owner, DLGPROC proc, LPARAM param);
// A movable global block with the prepared template (64 spare bytes at its
// end), or null; the caller frees it with GlobalFree.
HGLOBAL LoadDialogTemplateWithFont(HMODULE module, LPCWSTR name);

namespace zvk {
// The template bytes with the default font put in when it has none; empty
// for a template that cannot be read.
std::vector<BYTE> TemplateWithFont(const BYTE* data, size_t size);
} // namespace zvk
