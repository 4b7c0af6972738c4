#include "framework/user/MessageBox.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Cursors.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBoxTemplate.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/win/HelpRecords.h"

#include <QApplication>

namespace {

struct BoxState {
    bool hasCancel;
    bool okOnly;
    HICON icon;
    HWND owner;
};

// Help leaves the box open and asks the owner.
void SendHelp(HWND box, const BoxState* state)
{
    HWND owner = state ? state->owner : nullptr;
    if (!owner || !IsWindow(owner))
        return;
    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, IDHELP, box, 0, {}};
    GetCursorPos(&info.MousePos);
    SendMessageW(owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

INT_PTR BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        const auto* state = reinterpret_cast<const BoxState*>(lParam);
        if (state && state->icon)
            SendDlgItemMessageW(hwnd, kMessageBoxIconId, STM_SETICON, reinterpret_cast<WPARAM>(state->icon), 0);
        // The default button starts with the focus.
        const LRESULT def = SendMessageW(hwnd, DM_GETDEFID, 0, 0);
        if (HWND b = GetDlgItem(hwnd, LOWORD(static_cast<DWORD_PTR>(def))))
            SetFocus(b);
        return FALSE;
    }
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    const auto* state = reinterpret_cast<const BoxState*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    int id = LOWORD(wParam);
    if (id == IDHELP) {
        SendHelp(hwnd, state);
        return TRUE;
    }
    if (id == IDCANCEL && state && !state->hasCancel) {
        // Esc or the close box: only a box with OK alone takes them as OK.
        if (!state->okOnly)
            return TRUE;
        id = IDOK;
    }
    EndDialog(hwnd, id);
    return TRUE;
}

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    MessageBoxLayout layout;
    layout.text = text ? text : L"";
    layout.caption = caption ? caption : L"Error";
    layout.type = type;
    layout.icon = MessageBoxIconOf(type);
    const MessageBoxTemplate box = BuildMessageBoxTemplate(layout);
    BoxState state{box.hasCancel, box.okOnly, layout.icon, owner};
    const INT_PTR result =
        DialogBoxFromTemplate(box.bytes.data(), box.bytes.size(), owner, &BoxProc, reinterpret_cast<LPARAM>(&state));
    return static_cast<int>(result);
}

BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return TRUE;
}
