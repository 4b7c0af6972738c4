#include "framework/user/Dialog.h"

#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/res/DialogTemplate.h"
#include "framework/res/Resources.h"
#include "framework/user/Hooks.h"
#include "framework/user/InputState.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "platform/MulDiv.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cwctype>

namespace {

constexpr int DWLP_PRIVATE = 24;
constexpr int kDialogExtraBytes = 32;
// Large enough for any template built in memory; the reader stops at the
// template's own end.
constexpr size_t kUnknownTemplateSize = 1u << 20;

struct DialogData {
    DLGPROC proc = nullptr;
    HFONT font = nullptr;
    bool ownsFont = false;
    int baseX = 6;
    int baseY = 13;
    WORD defaultId = 0;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HWND lastFocus = nullptr;
};

thread_local DLGPROC t_pendingProc = nullptr;

DialogData* DataOf(HWND dialog)
{
    return reinterpret_cast<DialogData*>(GetWindowLongPtrW(dialog, DWLP_PRIVATE));
}

void RegisterDialogClass()
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = 0x0008 | 0x0800 | 0x4000; // CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS
        wc.lpfnWndProc = DefDlgProcW;
        wc.cbWndExtra = kDialogExtraBytes;
        wc.lpszClassName = WC_DIALOG;
        RegisterClassExW(&wc);
        return true;
    }();
    (void)registered;
}

bool IsPushButton(HWND hwnd)
{
    const LRESULT code = SendMessageW(hwnd, WM_GETDLGCODE, 0, 0);
    return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

// A control takes part in keyboard navigation when it is itself visible and
// enabled (the dialog may still be hidden).
bool Usable(HWND hwnd)
{
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

std::vector<HWND> ChildrenOf(HWND dialog)
{
    std::vector<HWND> out;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

// The direct child of the dialog that contains `hwnd`.
HWND DirectChild(HWND dialog, HWND hwnd)
{
    while (hwnd && GetParent(hwnd) != dialog) {
        hwnd = GetParent(hwnd);
        if (!hwnd || !(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
            return nullptr;
    }
    return hwnd;
}

void FocusControl(HWND control)
{
    if (!control)
        return;
    SetFocus(control);
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
}

void ComputeBaseUnits(DialogData& data)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, data.font ? data.font : GetStockObject(SYSTEM_FONT));
    SIZE extent{0, 0};
    TEXTMETRICW tm{};
    const wchar_t* letters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (GetTextExtentPoint32W(dc, letters, 52, &extent) && GetTextMetricsW(dc, &tm)) {
        data.baseX = std::max<LONG>(1, (extent.cx / 26 + 1) / 2);
        data.baseY = std::max<LONG>(1, tm.tmHeight);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
}

int Dpi()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen())
        return qRound(app->primaryScreen()->logicalDotsPerInchY());
    return 96;
}

RECT WorkArea()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen()) {
        const QRect g = app->primaryScreen()->availableGeometry();
        return RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }
    return RECT{0, 0, 1920, 1080};
}

HWND CreateFromParsed(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM init, bool modal)
{
    RegisterDialogClass();
    RegisterControlClasses();
    auto data = std::make_unique<DialogData>();
    data->proc = proc;
    data->modal = modal;
    if (t.hasFont) {
        LOGFONTW lf{};
        lf.lfHeight = -MulDiv(t.pointSize == 0x7FFF ? 8 : t.pointSize, Dpi(), 72);
        lf.lfWeight = t.weight ? t.weight : FW_NORMAL;
        lf.lfItalic = t.italic;
        lf.lfCharSet = DEFAULT_CHARSET;
        SetFaceName(lf, t.face);
        data->font = CreateFontIndirectW(&lf);
        data->ownsFont = true;
    } else {
        data->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }
    ComputeBaseUnits(*data);
    const int baseX = data->baseX, baseY = data->baseY;
    auto px = [baseX](int v) { return MulDiv(v, baseX, 4); };
    auto py = [baseY](int v) { return MulDiv(v, baseY, 8); };

    const bool child = (t.style & WS_CHILD) != 0;
    int x = px(t.x), y = py(t.y);
    const int width = px(t.cx), height = py(t.cy);
    if (!child) {
        if (t.style & DS_CENTER) {
            RECT area = WorkArea();
            if (owner && IsWindowVisible(owner))
                GetWindowRect(owner, &area);
            x = area.left + (area.right - area.left - width) / 2;
            y = area.top + (area.bottom - area.top - height) / 2;
        } else if (owner) {
            POINT origin{0, 0};
            ClientToScreen(owner, &origin);
            x += origin.x;
            y += origin.y;
        }
    }
    const std::wstring className = t.windowClass.Empty() || t.windowClass.isOrdinal ? WC_DIALOG : t.windowClass.text;
    t_pendingProc = proc;
    HWND dialog = CreateWindowExW(t.exStyle | WS_EX_CONTROLPARENT, className.c_str(), t.title.c_str(),
                                  t.style & ~WS_VISIBLE, x, y, width, height, owner, nullptr, nullptr, nullptr);
    t_pendingProc = nullptr;
    if (!dialog) {
        if (data->ownsFont)
            DeleteObject(data->font);
        return nullptr;
    }
    DialogData* raw = data.get();
    SetWindowLongPtrW(dialog, DWLP_PRIVATE, reinterpret_cast<LONG_PTR>(data.release()));
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(raw->font), FALSE);

    for (const DialogItemTemplate& item : t.items) {
        const std::wstring itemClass = item.ClassName();
        std::wstring text = item.title.isOrdinal ? L"" : item.title.text;
        const void* creationData = item.creationData.empty() ? nullptr : item.creationData.data();
        HWND control = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, itemClass.c_str(), text.c_str(),
                                       item.style | WS_CHILD, px(item.x), py(item.y), px(item.cx), py(item.cy), dialog,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(t.extended ? item.id : static_cast<WORD>(item.id))),
                                       nullptr, const_cast<void*>(creationData));
        if (!control) {
            if (!(t.style & DS_NOFAILCREATE)) {
                DestroyWindow(dialog);
                return nullptr;
            }
            continue;
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(raw->font), FALSE);
        if ((item.style & 0xF) == 0x1 && itemClass == L"Button" && !raw->defaultId)
            raw->defaultId = static_cast<WORD>(item.id);
    }
    HWND firstTab = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const INT_PTR focusDefault = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), init);
    if (!IsWindow(dialog))
        return nullptr;
    if (focusDefault && firstTab && IsWindow(firstTab))
        FocusControl(firstTab);
    if ((t.style & WS_VISIBLE) && !raw->ended)
        ShowWindow(dialog, SW_SHOW);
    return dialog;
}

INT_PTR RunDialog(HWND dialog, HWND owner)
{
    if (!dialog)
        return -1;
    DialogData* data = DataOf(dialog);
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    INT_PTR result = -1;
    if (data && !data->ended) {
        ShowWindow(dialog, SW_SHOW);
        const int filter = AddThreadMessageFilter([dialog](MSG& msg) {
            if (!IsWindow(dialog))
                return false;
            return IsDialogMessageW(dialog, &msg) != FALSE;
        });
        result = RunModalLoop(dialog);
        RemoveThreadMessageFilter(filter);
        if (DataOf(dialog) && DataOf(dialog)->ended)
            result = DataOf(dialog)->result;
    } else if (data) {
        result = data->result;
    }
    if (disableOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

LRESULT CtlColor(HWND, UINT message, WPARAM wParam)
{
    HDC dc = reinterpret_cast<HDC>(wParam);
    const bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
}

// Messages whose dialog-procedure answer is returned as is.
bool AnswersDirectly(UINT message)
{
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
           message == 0x0039 /* WM_COMPAREITEM */ || message == 0x002E /* WM_VKEYTOITEM */ ||
           message == 0x002F /* WM_CHARTOITEM */ || message == 0x0037 /* WM_QUERYDRAGICON */;
}

HWND ButtonWithId(HWND dialog, int id)
{
    HWND b = GetDlgItem(dialog, id);
    return b;
}

bool ClickCommand(HWND dialog, int id)
{
    HWND button = ButtonWithId(dialog, id);
    if (button && !IsWindowEnabled(button))
        return true;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

bool HandleMnemonic(HWND dialog, wchar_t key)
{
    key = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(key)));
    for (HWND c : ChildrenOf(dialog)) {
        if (!Usable(c))
            continue;
        const std::wstring text = WindowTextOf(c);
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != L'&')
                continue;
            if (text[i + 1] == L'&') {
                ++i;
                continue;
            }
            if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i + 1]))) != key)
                break;
            const LRESULT code = SendMessageW(c, WM_GETDLGCODE, 0, 0);
            if (code & DLGC_STATIC) {
                FocusControl(GetNextDlgTabItem(dialog, c, FALSE));
            } else if (code & DLGC_BUTTON) {
                FocusControl(c);
                SendMessageW(c, BM_CLICK, 0, 0);
            } else {
                FocusControl(c);
            }
            return true;
        }
    }
    return false;
}

} // namespace

LRESULT DefDlgProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DLGPROC proc = nullptr;
    if (message == WM_NCCREATE || message == WM_GETMINMAXINFO) {
        proc = t_pendingProc;
        SetWindowLongPtrW(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    } else {
        proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hwnd, DWLP_DLGPROC));
    }
    if (proc) {
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
        const INT_PTR answer = proc(hwnd, message, wParam, lParam);
        if (answer && IsWindow(hwnd))
            return AnswersDirectly(message) ? answer : GetWindowLongPtrW(hwnd, DWLP_MSGRESULT);
        if (!IsWindow(hwnd))
            return 0;
    }
    DialogData* data = DataOf(hwnd);
    switch (message) {
    case WM_INITDIALOG:
        return proc ? FALSE : TRUE; // without a procedure the first tab stop gets the focus
    case WM_NCDESTROY:
        if (data) {
            if (data->ownsFont)
                DeleteObject(data->font);
            delete data;
            SetWindowLongPtrW(hwnd, DWLP_PRIVATE, 0);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return CtlColor(hwnd, message, wParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(data ? data->font : nullptr);
    case DM_GETDEFID:
        if (data && data->defaultId)
            return MAKELRESULT(data->defaultId, DC_HASDEFID);
        return 0;
    case DM_SETDEFID: {
        if (!data)
            return FALSE;
        if (HWND old = GetDlgItem(hwnd, data->defaultId); old && (SendMessageW(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        data->defaultId = static_cast<WORD>(wParam);
        if (HWND now = GetDlgItem(hwnd, data->defaultId); now && (SendMessageW(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
            SendMessageW(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        HWND target = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
        FocusControl(target);
        return 0;
    }
    case WM_SETFOCUS: {
        HWND target = data && IsWindow(data->lastFocus) && IsChild(hwnd, data->lastFocus)
                          ? data->lastFocus
                          : GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (target)
            FocusControl(target);
        return 0;
    }
    case WM_ACTIVATE:
        if (data && LOWORD(wParam) == WA_INACTIVE && IsChild(hwnd, GetFocus()))
            data->lastFocus = GetFocus();
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND CreateDialogFromTemplate(const void* data, size_t size, HWND owner, DLGPROC proc, LPARAM init)
{
    auto parsed = ParseDialogTemplate(data, size);
    return parsed ? CreateFromParsed(*parsed, owner, proc, init, false) : nullptr;
}

INT_PTR DialogBoxFromTemplate(const void* data, size_t size, HWND owner, DLGPROC proc, LPARAM init)
{
    auto parsed = ParseDialogTemplate(data, size);
    if (!parsed)
        return -1;
    // A modal dialog is a top-level window owned by the owner's root.
    parsed->style &= ~WS_CHILD;
    HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    return RunDialog(CreateFromParsed(*parsed, root, proc, init, true), root);
}

HWND CreateDialogIndirectParamW(HINSTANCE, const DLGTEMPLATE* t, HWND owner, DLGPROC proc, LPARAM init)
{
    return CreateDialogFromTemplate(t, kUnknownTemplateSize, owner, proc, init);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC proc, LPARAM init)
{
    ResourceBytes bytes = FindResourceBytes(instance, name, RT_DIALOG);
    return bytes ? CreateDialogFromTemplate(bytes.data, bytes.size, owner, proc, init) : nullptr;
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE, const DLGTEMPLATE* t, HWND owner, DLGPROC proc, LPARAM init)
{
    return DialogBoxFromTemplate(t, kUnknownTemplateSize, owner, proc, init);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC proc, LPARAM init)
{
    ResourceBytes bytes = FindResourceBytes(instance, name, RT_DIALOG);
    return bytes ? DialogBoxFromTemplate(bytes.data, bytes.size, owner, proc, init) : -1;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogData* data = DataOf(dialog);
    if (!data)
        return FALSE;
    data->ended = true;
    data->result = result;
    if (data->modal) {
        ShowWindow(dialog, SW_HIDE);
        EndModalLoop(dialog, result);
    }
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> stops;
    for (HWND c : ChildrenOf(dialog))
        if (Usable(c) && (GetWindowLongW(c, GWL_STYLE) & WS_TABSTOP))
            stops.push_back(c);
    if (stops.empty())
        return control;
    if (previous)
        std::reverse(stops.begin(), stops.end());
    HWND current = DirectChild(dialog, control);
    const std::vector<HWND> all = ChildrenOf(dialog);
    if (!current)
        return stops.front();
    // Walk the z-order from the current control to the next tab stop.
    auto pos = std::find(all.begin(), all.end(), current);
    if (pos == all.end())
        return stops.front();
    const size_t n = all.size();
    size_t i = static_cast<size_t>(pos - all.begin());
    for (size_t step = 1; step <= n; ++step) {
        const size_t k = previous ? (i + n - step) % n : (i + step) % n;
        if (Usable(all[k]) && (GetWindowLongW(all[k], GWL_STYLE) & WS_TABSTOP))
            return all[k];
    }
    return current;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    HWND current = DirectChild(dialog, control);
    if (!current)
        return nullptr;
    const std::vector<HWND> all = ChildrenOf(dialog);
    auto pos = std::find(all.begin(), all.end(), current);
    size_t start = static_cast<size_t>(pos - all.begin());
    while (start > 0 && !(GetWindowLongW(all[start], GWL_STYLE) & WS_GROUP))
        --start;
    size_t end = start + 1;
    while (end < all.size() && !(GetWindowLongW(all[end], GWL_STYLE) & WS_GROUP))
        ++end;
    const std::vector<HWND> group(all.begin() + static_cast<long>(start), all.begin() + static_cast<long>(end));
    const size_t n = group.size();
    const size_t i = static_cast<size_t>(std::find(group.begin(), group.end(), current) - group.begin());
    for (size_t step = 1; step <= n; ++step) {
        const size_t k = previous ? (i + n - step) % n : (i + step) % n;
        if (Usable(group[k]))
            return group[k];
    }
    return current;
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg)
{
    if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    LRESULT hooked = 0;
    if (CallHookChain(WH_MSGFILTER, MSGF_DIALOGBOX, 0, reinterpret_cast<LPARAM>(msg), &hooked) && hooked)
        return TRUE;
    const LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
        if (msg->message == WM_KEYDOWN) {
            switch (msg->wParam) {
            case VK_TAB:
                if (code & DLGC_WANTTAB)
                    break;
                FocusControl(GetNextDlgTabItem(dialog, msg->hwnd, InputState::IsKeyDown(VK_SHIFT)));
                return TRUE;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN: {
                if (code & DLGC_WANTARROWS)
                    break;
                HWND next = GetNextDlgGroupItem(dialog, msg->hwnd, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
                if (next && next != msg->hwnd) {
                    FocusControl(next);
                    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
                        SendMessageW(next, BM_CLICK, 0, 0);
                }
                return TRUE;
            }
            case VK_RETURN: {
                int id = IDOK;
                if (IsPushButton(msg->hwnd) && msg->hwnd != dialog) {
                    id = GetDlgCtrlID(msg->hwnd);
                } else {
                    const LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
                    if (HIWORD(static_cast<DWORD_PTR>(def)) == DC_HASDEFID)
                        id = LOWORD(static_cast<DWORD_PTR>(def));
                }
                return ClickCommand(dialog, id) ? TRUE : FALSE;
            }
            case VK_ESCAPE:
                return ClickCommand(dialog, IDCANCEL) ? TRUE : FALSE;
            default:
                break;
            }
        }
        if ((msg->message == WM_SYSCHAR || (msg->message == WM_CHAR && !(code & DLGC_WANTCHARS))) &&
            HandleMnemonic(dialog, static_cast<wchar_t>(msg->wParam)))
            return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    DialogData* data = DataOf(dialog);
    if (!data || !rect)
        return FALSE;
    rect->left = MulDiv(rect->left, data->baseX, 4);
    rect->right = MulDiv(rect->right, data->baseX, 4);
    rect->top = MulDiv(rect->top, data->baseY, 8);
    rect->bottom = MulDiv(rect->bottom, data->baseY, 8);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    DialogData data;
    data.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    ComputeBaseUnits(data);
    return MAKELONG(static_cast<WORD>(data.baseX), static_cast<WORD>(data.baseY));
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int capacity)
{
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, capacity));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) { return SetWindowTextW(GetDlgItem(dialog, id), text); }

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated)
        *translated = FALSE;
    std::wstring text = WindowTextOf(GetDlgItem(dialog, id));
    size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == L'-') {
        negative = true;
        ++i;
    }
    if (i >= text.size() || !std::iswdigit(static_cast<wint_t>(text[i])))
        return 0;
    unsigned long long value = 0;
    for (; i < text.size() && std::iswdigit(static_cast<wint_t>(text[i])); ++i) {
        value = value * 10 + static_cast<unsigned>(text[i] - L'0');
        if (value > (isSigned ? 0x80000000ull : 0xFFFFFFFFull))
            return 0;
    }
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    if (i != text.size() || (isSigned && !negative && value > 0x7FFFFFFFull))
        return 0;
    if (translated)
        *translated = TRUE;
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    const std::wstring text = isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
    return SetDlgItemTextW(dialog, id, text.c_str());
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND b = GetDlgItem(dialog, id);
    if (!b)
        return FALSE;
    SendMessageW(b, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
    for (int id = first; id <= last; ++id)
        if (HWND b = GetDlgItem(dialog, id))
            SendMessageW(b, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}
