#include "framework/user/MessageBox.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/Icons.h"
#include "framework/res/DialogTemplateBuilder.h"
#include "framework/user/Cursors.h"
#include "framework/user/Dialog.h"
#include "framework/user/Metrics.h"
#include "framework/user/Window.h"
#include "framework/win/HelpRecords.h"
#include "framework/win/MulDiv.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace {

struct ButtonSpec {
    int id;
    const wchar_t* text;
};

std::vector<ButtonSpec> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, L"&Abort"}, {IDRETRY, L"&Retry"}, {IDIGNORE, L"&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, L"&Yes"}, {IDNO, L"&No"}, {IDCANCEL, L"Cancel"}};
    case MB_YESNO:
        return {{IDYES, L"&Yes"}, {IDNO, L"&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, L"&Retry"}, {IDCANCEL, L"Cancel"}};
    case MB_CANCELTRYCONTINUE:
        return {{IDCANCEL, L"Cancel"}, {IDTRYAGAIN, L"&Try Again"}, {IDCONTINUE, L"&Continue"}};
    default:
        return {{IDOK, L"OK"}};
    }
}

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

constexpr int kIconId = 20;

HICON IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_ERROR));
    case MB_ICONQUESTION:
        return LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_QUESTION));
    case MB_ICONWARNING:
        return LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_WARNING));
    case MB_ICONINFORMATION:
        return LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_INFORMATION));
    default:
        return nullptr;
    }
}

INT_PTR BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        const auto* state = reinterpret_cast<const BoxState*>(lParam);
        if (state && state->icon)
            SendDlgItemMessageW(hwnd, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(state->icon), 0);
        return TRUE;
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

// Size of the text in pixels with the box's font, wrapped at maxWidth.
SIZE MeasureText(const std::wstring& text, int pointSize, int maxWidth)
{
    LOGFONTW lf{};
    int dpi = 96;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen())
        dpi = qRound(app->primaryScreen()->logicalDotsPerInchY());
    lf.lfHeight = -MulDiv(pointSize, dpi, 72);
    lf.lfWeight = FW_NORMAL;
    SetFaceName(lf, L"MS Shell Dlg");
    HFONT font = CreateFontIndirectW(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, maxWidth, 0};
    DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    std::vector<ButtonSpec> buttons = ButtonsOf(type);
    const bool okOnly = buttons.size() == 1 && buttons[0].id == IDOK; // Help answers nothing
    if (type & MB_HELP)
        buttons.push_back({IDHELP, L"Help"});
    const std::wstring message = text ? text : L"";
    const std::wstring title = caption ? caption : L"Error";
    constexpr int kPoint = 8;
    // Layout in dialog units, from the text measured in pixels; the dialog
    // units of this font are found the same way the dialog finds them.
    DialogTemplateBuilder measureOnly(WS_POPUP, 0, 0, 0, 10, 10, L"", kPoint, L"MS Shell Dlg");
    HWND scratch = CreateDialogFromTemplate(measureOnly.Bytes().data(), measureOnly.Bytes().size(), nullptr, nullptr, 0);
    RECT unit{0, 0, 400, 800};
    if (scratch) {
        MapDialogRect(scratch, &unit);
        DestroyWindow(scratch);
    }
    const int pxPer100X = std::max<LONG>(1, unit.right / 4); // pixels per 100 horizontal units
    const int pxPer100Y = std::max<LONG>(1, unit.bottom / 8);
    const SIZE textPx = MeasureText(message, kPoint, 4 * pxPer100X);
    const int textCx = std::max(1, static_cast<int>((textPx.cx * 100 + pxPer100X - 1) / pxPer100X) + 2);
    const int textCy = std::max(8, static_cast<int>((textPx.cy * 100 + pxPer100Y - 1) / pxPer100Y));
    constexpr int kMargin = 7, kButtonCx = 50, kButtonCy = 14, kGap = 4;
    const int buttonsCx = static_cast<int>(buttons.size()) * kButtonCx + static_cast<int>(buttons.size() - 1) * kGap;
    // The icon stands left of the text, as wide as the icon size.
    HICON icon = IconOf(type);
    const int iconPx = GetSystemMetrics(SM_CXICON);
    const int iconCx = icon ? static_cast<int>((iconPx * 100 + pxPer100X - 1) / pxPer100X) : 0;
    const int iconCy = icon ? static_cast<int>((iconPx * 100 + pxPer100Y - 1) / pxPer100Y) : 0;
    const int textX = kMargin + (icon ? iconCx + kMargin : 0);
    const int cx = std::max(textX + textCx + kMargin, buttonsCx + 2 * kMargin);
    const int cy = kMargin + std::max(textCy, iconCy) + kMargin + kButtonCy + kMargin;

    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    DWORD exStyle = (type & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
    DialogTemplateBuilder builder(style, exStyle, 0, 0, static_cast<short>(cx), static_cast<short>(cy), title, kPoint,
                                  L"MS Shell Dlg");
    if (icon)
        builder.AddItem(WS_CHILD | WS_VISIBLE | SS_ICON, 0, kMargin, kMargin, static_cast<short>(iconCx),
                        static_cast<short>(iconCy), kIconId, 0x82, L"", L"");
    builder.AddItem(WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFT, 0, static_cast<short>(textX), kMargin,
                    static_cast<short>(textCx), static_cast<short>(textCy), 0xFFFF, 0x82, L"", message);
    const size_t defaultIndex = std::min<size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
    int x = (cx - buttonsCx) / 2;
    const int y = cy - kMargin - kButtonCy;
    bool hasCancel = false;
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (i == 0)
            buttonStyle |= WS_GROUP;
        builder.AddItem(buttonStyle, 0, static_cast<short>(x), static_cast<short>(y), kButtonCx, kButtonCy,
                        static_cast<DWORD>(buttons[i].id), 0x80, L"", buttons[i].text);
        hasCancel = hasCancel || buttons[i].id == IDCANCEL;
        x += kButtonCx + kGap;
    }
    BoxState state{hasCancel, okOnly, icon, owner};
    const std::vector<BYTE>& bytes = builder.Bytes();
    // The default button starts with the focus.
    struct Init {
        static INT_PTR Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message == WM_INITDIALOG) {
                BoxProc(hwnd, message, wParam, lParam);
                const LRESULT def = SendMessageW(hwnd, DM_GETDEFID, 0, 0);
                if (HWND b = GetDlgItem(hwnd, LOWORD(static_cast<DWORD_PTR>(def))))
                    SetFocus(b);
                return FALSE;
            }
            return BoxProc(hwnd, message, wParam, lParam);
        }
    };
    const INT_PTR result =
        DialogBoxFromTemplate(bytes.data(), bytes.size(), owner, &Init::Proc, reinterpret_cast<LPARAM>(&state));
    return static_cast<int>(result);
}
