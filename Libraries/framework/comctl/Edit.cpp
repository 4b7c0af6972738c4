#include "framework/comctl/ClipboardText.h"
#include "framework/comctl/ControlData.h"
#include "framework/comctl/EditCommands.h"
#include "framework/comctl/EditWidget.h"
#include "framework/comctl/TextLines.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WrappedWidget.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cwctype>

namespace {

constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F4 = 0x73;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// The selection in window positions, ordered.
void SelectionOf(const EditWidget& editor, DWORD* start, DWORD* end)
{
    int anchor = 0, caret = 0;
    editor.Selection(&anchor, &caret);
    const DWORD a = editor.WindowPosition(anchor), c = editor.WindowPosition(caret);
    *start = std::min(a, c);
    *end = std::max(a, c);
}

// Replaces the selection with `insert`, within the length limit; the widget
// reports the change (EN_UPDATE, EN_CHANGE) and EN_MAXTEXT follows a cut.
void ReplaceSelection(HWND hwnd, const ControlData& d, EditWidget& editor, const std::wstring& insert)
{
    const size_t length = editor.WindowText().size();
    DWORD start = 0, end = 0;
    SelectionOf(editor, &start, &end);
    const size_t kept = length - (end - start);
    const size_t room = d.limit > kept ? d.limit - kept : 0;
    std::wstring piece = insert.substr(0, std::min(insert.size(), room));
    if (piece.size() > 1 && piece.back() == L'\r')
        piece.pop_back(); // never half a line break
    if (!piece.empty() || start != end)
        editor.Insert(EditWidget::WidgetText(piece));
    if (piece.size() < insert.size())
        NotifyParent(hwnd, EN_MAXTEXT);
}

std::wstring SelectedText(const EditWidget& editor)
{
    DWORD start = 0, end = 0;
    SelectionOf(editor, &start, &end);
    return editor.WindowText().substr(start, end - start);
}

void CopySelection(HWND hwnd, const EditWidget& editor)
{
    if (Style(hwnd) & ES_PASSWORD)
        return; // a password never leaves the control
    CopyTextToClipboard(hwnd, SelectedText(editor));
}

// Widens an empty selection by one character backwards or forwards.
void WidenEmptySelection(EditWidget& editor, bool forward)
{
    int anchor = 0, caret = 0;
    editor.Selection(&anchor, &caret);
    if (anchor != caret)
        return;
    const DWORD at = editor.WindowPosition(caret);
    const DWORD length = static_cast<DWORD>(editor.WindowText().size());
    if (forward && at < length) {
        DWORD next = at + 1;
        if (editor.Multiline() && editor.WindowText()[at] == L'\r')
            ++next;
        editor.Select(caret, editor.WidgetPosition(next));
    } else if (!forward && at > 0) {
        editor.Select(editor.WidgetPosition(at - 1), caret);
    }
}

// The widget reports a change of its text: keep the window text in step
// and tell the parent.
void OnWidgetChanged(HWND hwnd)
{
    ControlData* d = DataOf(hwnd);
    EditWidget* editor = EditWidgetOf(hwnd);
    if (!d || !editor || d->syncing)
        return;
    const std::wstring text = editor->WindowText();
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
}

void CreateWidget(HWND hwnd)
{
    ControlData* d = DataOf(hwnd);
    if (!d || EditWidgetOf(hwnd))
        return;
    EditWidget* editor = CreateEditWidget(hwnd, Style(hwnd));
    if (!WrappedWidgetOf(hwnd)) {
        delete editor; // a window without a host shows nothing
        return;
    }
    d->syncing = true;
    editor->SetText(EditWidget::WidgetText(WindowTextOf(hwnd)));
    editor->Select(0, 0);
    d->syncing = false;
    ApplyWrappedFont(hwnd, d->font);
    editor->onChanged = [hwnd] { OnWidgetChanged(hwnd); };
}

bool IsInsideComboBox(HWND hwnd)
{
    HWND parent = GetParent(hwnd);
    wchar_t name[16] = {};
    return parent && GetClassNameW(parent, name, 16) && std::wstring(name) == L"ComboBox";
}

LRESULT OnChar(HWND hwnd, ControlData& d, EditWidget& editor, WPARAM wParam)
{
    const auto ch = static_cast<wchar_t>(wParam);
    if (SendEditCommandForCharacter(hwnd, ch))
        return 0;
    if (Style(hwnd) & ES_READONLY)
        return 0;
    const bool multi = Style(hwnd) & ES_MULTILINE;
    if (ch == VK_BACK) {
        WidenEmptySelection(editor, false);
        ReplaceSelection(hwnd, d, editor, L"");
    } else if (ch >= 0x20 && ch != 0x7F) {
        if ((Style(hwnd) & ES_NUMBER) && !std::iswdigit(static_cast<wint_t>(ch)))
            return 0;
        ReplaceSelection(hwnd, d, editor, std::wstring(1, ch));
    } else if (ch == L'\r' && multi) {
        ReplaceSelection(hwnd, d, editor, L"\r\n");
    } else if (ch == L'\t' && multi) {
        ReplaceSelection(hwnd, d, editor, L"\t");
    }
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, ControlData& d, EditWidget& editor, WPARAM wParam, LPARAM lParam)
{
    if ((wParam == VK_UP || wParam == VK_DOWN || wParam == VK_F4) && IsInsideComboBox(hwnd) &&
        !(Style(hwnd) & ES_MULTILINE))
        return SendMessageW(GetParent(hwnd), WM_KEYDOWN, wParam, lParam); // the combo box moves its list
    if (SendEditCommandForKey(hwnd, wParam))
        return 0;
    switch (wParam) {
    case VK_DELETE:
        if (!(Style(hwnd) & ES_READONLY)) {
            WidenEmptySelection(editor, true);
            ReplaceSelection(hwnd, d, editor, L"");
        }
        return 0;
    default:
        // Caret movement and selection by keys are the widget's.
        if (wParam >= VK_PRIOR && wParam <= VK_DOWN)
            DefWindowProcW(hwnd, WM_KEYDOWN, wParam, lParam);
        return 0;
    }
}

LRESULT OnScroll(EditWidget& editor, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        editor.ScrollLines(-1);
        break;
    case SB_LINEDOWN:
        editor.ScrollLines(1);
        break;
    case SB_PAGEUP:
        editor.ScrollLines(-10);
        break;
    case SB_PAGEDOWN:
        editor.ScrollLines(10);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        editor.ScrollLines(static_cast<int>(HIWORD(wParam)) - editor.FirstVisibleLine());
        break;
    case SB_TOP:
        editor.ScrollLines(-editor.FirstVisibleLine());
        break;
    case SB_BOTTOM:
        editor.ScrollLines(editor.LineCount());
        break;
    default:
        break;
    }
    return 0;
}

// The line messages, over the window text where a line break is "\r\n".
LRESULT OnLineMessage(const EditWidget& editor, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::wstring text = editor.WindowText();
    const TextLines lines(text, editor.Multiline() ? std::wstring_view(L"\r\n") : std::wstring_view());
    DWORD start = 0, end = 0;
    SelectionOf(editor, &start, &end);
    const auto index = static_cast<LONG>(static_cast<LONG_PTR>(wParam));
    switch (message) {
    case EM_LINEINDEX:
        return lines.Start(index < 0 ? lines.LineOf(static_cast<LONG>(end)) : index);
    case EM_LINELENGTH:
        if (index < 0)
            return lines.UnselectedAround(static_cast<LONG>(start), static_cast<LONG>(end));
        return lines.Length(lines.LineOf(index));
    case EM_LINEFROMCHAR:
        return lines.LineOf(index < 0 ? static_cast<LONG>(start) : index);
    case EM_GETLINE:
        return CopyLineToBuffer(lines, index, lParam);
    default:
        return 0;
    }
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENABLE)
        if (QWidget* inner = WrappedWidgetOf(hwnd))
            inner->update(); // colours follow the state
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    ControlData* d = DataOf(hwnd);
    if (message == WM_CREATE)
        CreateWidget(hwnd);
    EditWidget* editor = EditWidgetOf(hwnd);
    if (!d || !editor)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
               ((Style(hwnd) & ES_MULTILINE) && (Style(hwnd) & ES_WANTRETURN) ? DLGC_WANTALLKEYS : 0);
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
        d->syncing = true;
        editor->SetText(EditWidget::WidgetText(WindowTextOf(hwnd)));
        editor->Select(0, 0);
        d->syncing = false;
        NotifyParent(hwnd, EN_CHANGE);
        return r;
    }
    case EM_GETSEL: {
        DWORD start = 0, end = 0;
        SelectionOf(*editor, &start, &end);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_SETSEL: {
        const auto length = static_cast<DWORD>(editor->WindowText().size());
        const auto from = static_cast<long long>(static_cast<LONG_PTR>(wParam));
        const auto to = static_cast<long long>(lParam);
        if (from < 0) {
            editor->Select(editor->WidgetPosition(length), editor->WidgetPosition(length)); // -1 removes the selection
        } else {
            const auto start = static_cast<DWORD>(std::min<long long>(from, length));
            const DWORD end = to < 0 ? length : static_cast<DWORD>(std::min<long long>(to, length));
            editor->Select(editor->WidgetPosition(start), editor->WidgetPosition(end));
        }
        return 0;
    }
    case EM_REPLACESEL:
        if (lParam)
            ReplaceSelection(hwnd, *d, *editor, reinterpret_cast<LPCWSTR>(lParam));
        return 0;
    case EM_SETLIMITTEXT:
        d->limit = wParam ? wParam : 0x7FFFFFFE;
        if (auto* line = dynamic_cast<QLineEdit*>(editor->Widget()))
            // Qt cuts text beyond its maximum; a new limit leaves the text there is.
            line->setMaxLength(std::max(static_cast<int>(std::min<size_t>(d->limit, INT_MAX)),
                                        static_cast<int>(line->text().size())));
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(d->limit);
    case EM_SETREADONLY:
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? Style(hwnd) | ES_READONLY : Style(hwnd) & ~ES_READONLY));
        editor->SetReadOnly(wParam != 0);
        editor->Widget()->update();
        return TRUE;
    case EM_CANUNDO:
    case EM_UNDO:
        if (message == EM_UNDO && !(Style(hwnd) & ES_READONLY))
            return editor->Undo() ? TRUE : FALSE;
        return FALSE;
    case EM_GETLINECOUNT:
        return editor->LineCount();
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_LINEFROMCHAR:
    case EM_GETLINE:
        return OnLineMessage(*editor, message, wParam, lParam);
    case EM_GETFIRSTVISIBLELINE:
        return editor->FirstVisibleLine();
    case EM_LINESCROLL:
        editor->ScrollLines(static_cast<int>(lParam));
        return TRUE;
    case EM_SCROLLCARET:
        if (auto* widget = editor->Widget())
            widget->update();
        return TRUE;
    case WM_COPY:
        CopySelection(hwnd, *editor);
        return 0;
    case WM_CUT:
    case WM_CLEAR:
        if (!(Style(hwnd) & ES_READONLY)) {
            if (message == WM_CUT)
                CopySelection(hwnd, *editor);
            ReplaceSelection(hwnd, *d, *editor, L"");
        }
        return 0;
    case WM_PASTE:
        if (!(Style(hwnd) & ES_READONLY)) {
            std::wstring text = ClipboardText(hwnd);
            if (!(Style(hwnd) & ES_MULTILINE))
                text = text.substr(0, text.find_first_of(L"\r\n"));
            ReplaceSelection(hwnd, *d, *editor, text);
        }
        return 0;
    case WM_CHAR:
        return OnChar(hwnd, *d, *editor, wParam);
    case WM_KEYDOWN:
        return OnKeyDown(hwnd, *d, *editor, wParam, lParam);
    case WM_KEYUP:
        return 0;
    case WM_VSCROLL:
        return OnScroll(*editor, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        d->focused = message == WM_SETFOCUS;
        if (message == WM_KILLFOCUS)
            editor->Widget()->clearFocus();
        NotifyParent(hwnd, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        ValidateWithoutPainting(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
