#include "framework/user/MessageBoxTemplate.h"

#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/Icons.h"
#include "framework/res/DialogTemplateBuilder.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"
#include "framework/user/Metrics.h"
#include "framework/user/Window.h"
#include "platform/MulDiv.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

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

HICON MessageBoxIconOf(UINT type)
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

MessageBoxTemplate BuildMessageBoxTemplate(const MessageBoxLayout& layout)
{
    std::vector<ButtonSpec> buttons = ButtonsOf(layout.type);
    // Esc and the close box may answer OK only when OK is the one answer;
    // Help answers nothing, so it does not count.
    const bool okOnly = buttons.size() == 1 && buttons[0].id == IDOK;
    if (layout.type & MB_HELP)
        buttons.push_back({IDHELP, L"Help"});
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
    const auto unitsX = [&](LONG px) { return static_cast<int>((px * 100 + pxPer100X - 1) / pxPer100X); };
    const auto unitsY = [&](LONG px) { return static_cast<int>((px * 100 + pxPer100Y - 1) / pxPer100Y); };
    const SIZE textPx = MeasureText(layout.text, kPoint, 4 * pxPer100X);
    const int textCx = std::max(1, unitsX(textPx.cx) + 2);
    const int textCy = std::max(8, unitsY(textPx.cy));
    const int headingCy = layout.heading.empty() ? 0 : std::max(8, unitsY(MeasureText(layout.heading, kPoint, 4 * pxPer100X).cy)) + 4;
    constexpr int kButtonCx = 50, kButtonCy = 14, kGap = 4, kCheckCy = 10;
    const int checkCy = layout.checkText.empty() ? 0 : kCheckCy + 4;
    const int buttonsCx = static_cast<int>(buttons.size()) * kButtonCx + static_cast<int>(buttons.size() - 1) * kGap;
    const RECT& m = layout.messageMargins;
    const RECT& b = layout.buttonMargins;
    // The icon stands left of the text, as wide as the icon size.
    const int iconPx = GetSystemMetrics(SM_CXICON);
    const int iconCx = layout.icon ? unitsX(iconPx) : 0;
    const int iconCy = layout.icon ? unitsY(iconPx) : 0;
    const int textX = m.left + (layout.icon ? iconCx + m.left : 0);
    const int messageCy = std::max(headingCy + textCy + checkCy, iconCy);
    const int cx = std::max(textX + textCx + m.right, buttonsCx + b.left + b.right);
    const int cy = m.top + messageCy + m.bottom + b.top + kButtonCy + b.bottom;

    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    DWORD exStyle = (layout.type & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
    DialogTemplateBuilder builder(style, exStyle, 0, 0, static_cast<short>(cx), static_cast<short>(cy), layout.caption,
                                  kPoint, L"MS Shell Dlg");
    if (layout.icon)
        builder.AddItem(WS_CHILD | WS_VISIBLE | SS_ICON, 0, static_cast<short>(m.left), static_cast<short>(m.top),
                        static_cast<short>(iconCx), static_cast<short>(iconCy), kMessageBoxIconId, 0x82, L"", L"");
    int y = m.top;
    if (!layout.heading.empty()) {
        builder.AddItem(WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFT, 0, static_cast<short>(textX), static_cast<short>(y),
                        static_cast<short>(textCx), static_cast<short>(headingCy - 4), kMessageBoxHeadingId, 0x82, L"",
                        layout.heading);
        y += headingCy;
    }
    builder.AddItem(WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFT, 0, static_cast<short>(textX), static_cast<short>(y),
                    static_cast<short>(textCx), static_cast<short>(textCy), 0xFFFF, 0x82, L"", layout.text);
    y += textCy;
    if (!layout.checkText.empty())
        builder.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, static_cast<short>(textX),
                        static_cast<short>(y + 4), static_cast<short>(textCx), kCheckCy, kMessageBoxCheckId, 0x80, L"",
                        layout.checkText);
    MessageBoxTemplate result;
    const size_t defaultIndex = std::min<size_t>((layout.type & MB_DEFMASK) >> 8, buttons.size() - 1);
    int x = (cx - buttonsCx) / 2;
    const int buttonsY = cy - b.bottom - kButtonCy;
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (i == 0)
            buttonStyle |= WS_GROUP;
        builder.AddItem(buttonStyle, 0, static_cast<short>(x), static_cast<short>(buttonsY), kButtonCx, kButtonCy,
                        static_cast<DWORD>(buttons[i].id), 0x80, L"", buttons[i].text);
        result.hasCancel = result.hasCancel || buttons[i].id == IDCANCEL;
        x += kButtonCx + kGap;
    }
    result.okOnly = okOnly;
    result.defaultId = buttons[defaultIndex].id;
    result.bytes = builder.Bytes();
    return result;
}
