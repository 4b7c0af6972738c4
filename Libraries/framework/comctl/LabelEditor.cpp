#include "framework/comctl/LabelEditor.h"

#include "framework/comctl/ChainedProcedure.h"
#include "framework/comctl/CommonControlSupport.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <utility>

namespace {

LRESULT LabelEditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

const ChainedProcedure kLabelEditorChain{L"zvkLabelEditOwner", L"zvkLabelEditProc", &LabelEditorProc};
const wchar_t* const kEndingProp = L"zvkLabelEditEnding";

// Tells the control once; the control closes the editor in its answer.
void End(HWND editor, bool accept)
{
    HWND control = ChainOwner(editor, kLabelEditorChain);
    if (!control || GetPropW(editor, kEndingProp))
        return;
    SetPropW(editor, kEndingProp, reinterpret_cast<HANDLE>(1));
    SendMessageW(control, kLabelEditEnded, accept ? TRUE : FALSE, reinterpret_cast<LPARAM>(editor));
}

LRESULT LabelEditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | PassOnToFormerProcedure(hwnd, kLabelEditorChain, message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == control_keys::kReturn || wParam == control_keys::kEscape) {
            End(hwnd, wParam == control_keys::kReturn);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' || wParam == 0x1B)
            return 0; // no beep, no line break
        break;
    case WM_KILLFOCUS: {
        const LRESULT answer = PassOnToFormerProcedure(hwnd, kLabelEditorChain, message, wParam, lParam);
        End(hwnd, true);
        return answer;
    }
    default:
        break;
    }
    return PassOnToFormerProcedure(hwnd, kLabelEditorChain, message, wParam, lParam);
}

} // namespace

HWND OpenLabelEditor(HWND control, const RECT& rect, const std::wstring& text, HFONT font, int id)
{
    RegisterControlClasses();
    HWND editor = CreateWindowExW(0, L"Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rect.left,
                                  rect.top, rect.right - rect.left, rect.bottom - rect.top, control,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (!editor)
        return nullptr;
    SendMessageW(editor, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(editor, EM_SETSEL, 0, -1);
    if (!ChainProcedure(editor, control, kLabelEditorChain)) {
        DestroyWindow(editor);
        return nullptr;
    }
    ShowWindow(editor, SW_SHOW);
    SetFocus(editor);
    return editor;
}

std::wstring LabelEditorText(HWND editor) { return WindowTextOf(editor); }

void CloseLabelEditor(HWND editor)
{
    if (!IsWindow(editor))
        return;
    SetPropW(editor, kEndingProp, reinterpret_cast<HANDLE>(1)); // losing the focus now ends nothing
    HWND control = GetParent(editor);
    const bool hadFocus = GetFocus() == editor;
    DestroyWindow(editor);
    if (hadFocus && IsWindow(control))
        SetFocus(control);
}
