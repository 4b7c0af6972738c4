#pragma once
// The in-place editor of a list-view or tree-view label: an "Edit" child of
// the control placed over the label. Enter or the editor losing the focus
// ends the edit with its text, Esc ends it without; the control then gets
// kLabelEditEnded (wParam TRUE when the text is to be taken) and closes the
// editor with CloseLabelEditor.
#include "framework/win/WinDefs.h"

#include <string>

constexpr UINT kLabelEditEnded = 0x07F0; // in the control's own message range

// The editor, or null when it could not be made.
HWND OpenLabelEditor(HWND control, const RECT& rect, const std::wstring& text, HFONT font, int id);
// The editor's text.
std::wstring LabelEditorText(HWND editor);
// Destroys the editor without a further notice.
void CloseLabelEditor(HWND editor);
