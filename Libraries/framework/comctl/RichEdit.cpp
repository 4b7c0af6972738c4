#include "framework/comctl/RichEdit.h"

#include "framework/comctl/ClipboardText.h"
#include "framework/comctl/ControlData.h"
#include "framework/comctl/EditCommands.h"
#include "framework/comctl/RichEditWidget.h"
#include "framework/comctl/TextLines.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObject.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WrappedWidget.h"
#include "platform/CodePages.h"

#include <QTextCharFormat>

#include <algorithm>
#include <cstring>

namespace {

constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_DELETE = 0x2E;
// A stream never brings in more than this, whatever the callback offers.
constexpr size_t kMaxStreamBytes = size_t{32} << 20;
constexpr LONG kStreamChunk = 4096;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
bool ReadOnly(HWND hwnd) { return Style(hwnd) & ES_READONLY; }

RichEditWidget* WidgetOf(HWND hwnd) { return dynamic_cast<RichEditWidget*>(WrappedWidgetOf(hwnd)); }

std::wstring WithCrLf(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t ch : text) {
        out += ch;
        if (ch == L'\r')
            out += L'\n';
    }
    return out;
}

std::wstring Decode(UINT codePage, std::string_view bytes)
{
    if (codePage == CP_ACP || codePage == CP_WINDOWS1252)
        return AnsiToWide(bytes);
    if (codePage == CP_UTF8)
        return Utf8ToWide(bytes);
    const int size = static_cast<int>(std::min<size_t>(bytes.size(), 0x7FFFFFFF));
    const int needed = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(needed, 0)), L'\0');
    if (needed > 0)
        MultiByteToWideChar(codePage, 0, bytes.data(), size, out.data(), needed);
    return out;
}

std::string Encode(UINT codePage, const std::wstring& text)
{
    if (codePage == CP_UTF8)
        return WideToUtf8(text);
    if (codePage == CP_ACP || codePage == CP_WINDOWS1252)
        return WideToAnsi(text);
    const int size = static_cast<int>(std::min<size_t>(text.size(), 0x7FFFFFFF));
    const int needed = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(needed, 0)), '\0');
    if (needed > 0)
        WideCharToMultiByte(codePage, 0, text.data(), size, out.data(), needed, nullptr, nullptr);
    return out;
}

// RTF or plain text, as the bytes say.
LONG SetFromBytes(RichEditWidget& w, std::string_view bytes, UINT codePage, bool selectionOnly)
{
    if (IsRtf(bytes)) {
        RichRuns runs;
        // One character more than fits, so that the cut is noticed.
        if (!ReadRtf(bytes, w.limit + 1, &runs))
            return -1;
        return w.Replace(runs, selectionOnly);
    }
    return w.ReplacePlain(Decode(codePage, bytes), selectionOnly);
}

LONG SetFromWide(RichEditWidget& w, const std::wstring& text, bool selectionOnly)
{
    if (text.compare(0, 5, L"{\\rtf") == 0)
        return SetFromBytes(w, WideToUtf8(text), CP_UTF8, selectionOnly);
    return w.ReplacePlain(text, selectionOnly);
}

// Copies text into a caller's wide buffer of `capacity` characters with a
// terminating zero; returns the characters copied.
LRESULT CopyOut(const std::wstring& text, wchar_t* buffer, size_t capacity)
{
    if (!buffer || capacity == 0)
        return 0;
    const size_t n = std::min(text.size(), capacity - 1);
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = L'\0';
    return static_cast<LRESULT>(n);
}

LRESULT GetTextEx(const RichEditWidget& w, const GETTEXTEX* request, LPARAM buffer)
{
    if (!request || !buffer || request->cb == 0)
        return 0;
    LONG start = 0, end = w.Length();
    if (request->flags & GT_SELECTION)
        w.Selection(&start, &end);
    std::wstring text = w.TextOf(start, end);
    if (request->flags & GT_USECRLF)
        text = WithCrLf(text);
    if (request->codepage == CP_UNICODE_RICHEDIT)
        return CopyOut(text, reinterpret_cast<wchar_t*>(buffer), request->cb / sizeof(wchar_t));
    const std::string bytes = Encode(request->codepage, text);
    const size_t n = std::min<size_t>(bytes.size(), request->cb - 1);
    std::memcpy(reinterpret_cast<char*>(buffer), bytes.data(), n);
    reinterpret_cast<char*>(buffer)[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT GetTextLengthEx(const RichEditWidget& w, const GETTEXTLENGTHEX* request)
{
    const DWORD flags = request ? request->flags : GTL_DEFAULT;
    std::wstring text = w.Text();
    if (flags & GTL_USECRLF)
        text = WithCrLf(text);
    if (!(flags & GTL_NUMBYTES))
        return static_cast<LRESULT>(text.size());
    const UINT codePage = request ? request->codepage : CP_ACP;
    if (codePage == CP_UNICODE_RICHEDIT)
        return static_cast<LRESULT>(WideToUtf16(text).size() * 2);
    return static_cast<LRESULT>(Encode(codePage, text).size());
}

LRESULT StreamIn(RichEditWidget& w, WPARAM format, EDITSTREAM* stream)
{
    if (!stream || !stream->pfnCallback)
        return 0;
    stream->dwError = 0;
    std::string bytes;
    BYTE chunk[kStreamChunk];
    while (bytes.size() < kMaxStreamBytes) {
        LONG got = 0;
        stream->dwError = stream->pfnCallback(stream->dwCookie, chunk, kStreamChunk, &got);
        if (stream->dwError != 0 || got <= 0)
            break;
        bytes.append(reinterpret_cast<const char*>(chunk), static_cast<size_t>(std::min(got, kStreamChunk)));
    }
    const bool selectionOnly = format & SFF_SELECTION;
    LONG put = 0;
    if ((format & 0x3) == SF_RTF)
        put = SetFromBytes(w, bytes, CP_ACP, selectionOnly);
    else if (format & SF_UNICODE)
        put = w.ReplacePlain(Utf16LEToWide(bytes.data(), bytes.size()), selectionOnly);
    else
        put = w.ReplacePlain(AnsiToWide(bytes), selectionOnly);
    return std::max<LONG>(put, 0);
}

LRESULT StreamOut(const RichEditWidget& w, WPARAM format, EDITSTREAM* stream)
{
    if (!stream || !stream->pfnCallback)
        return 0;
    stream->dwError = 0;
    LONG start = 0, end = w.Length();
    if (format & SFF_SELECTION)
        w.Selection(&start, &end);
    std::string bytes;
    if ((format & 0x3) == SF_RTF)
        bytes = WriteRtf(w.Runs(start, end));
    else if (format & SF_UNICODE)
        bytes = WideToUtf16LE(WithCrLf(w.TextOf(start, end)));
    else
        bytes = WideToAnsi(WithCrLf(w.TextOf(start, end)));
    size_t sent = 0;
    while (sent < bytes.size()) {
        const LONG size = static_cast<LONG>(std::min<size_t>(bytes.size() - sent, kStreamChunk));
        LONG taken = 0;
        stream->dwError = stream->pfnCallback(stream->dwCookie, reinterpret_cast<BYTE*>(bytes.data() + sent), size, &taken);
        // A callback that takes nothing ends the transfer rather than loop.
        if (stream->dwError != 0 || taken <= 0 || taken > size)
            break;
        sent += static_cast<size_t>(taken);
    }
    return static_cast<LRESULT>(end - start);
}

bool SetCharFormat(RichEditWidget& w, WPARAM scope, const CHARFORMAT2W* cf)
{
    if (!cf || cf->cbSize < kCharFormatWSize)
        return false;
    QTextCharFormat format;
    const DWORD mask = cf->dwMask;
    if (mask & CFM_BOLD)
        format.setFontWeight((cf->dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (mask & CFM_ITALIC)
        format.setFontItalic(cf->dwEffects & CFE_ITALIC);
    if (mask & CFM_UNDERLINE)
        format.setFontUnderline(cf->dwEffects & CFE_UNDERLINE);
    if (mask & CFM_STRIKEOUT)
        format.setFontStrikeOut(cf->dwEffects & CFE_STRIKEOUT);
    if (mask & CFM_COLOR)
        format.setForeground((cf->dwEffects & CFE_AUTOCOLOR) ? QBrush(QColorOf(GetSysColor(COLOR_WINDOWTEXT)))
                                                            : QBrush(QColorOf(cf->crTextColor)));
    if ((mask & CFM_SIZE) && cf->yHeight > 0)
        format.setFontPointSize(std::min(cf->yHeight, 20 * 1638) / 20.0); // twips
    if (mask & CFM_FACE) {
        const std::u16string_view face(cf->szFaceName, std::char_traits<char16_t>::length(cf->szFaceName) < 32
                                                          ? std::char_traits<char16_t>::length(cf->szFaceName)
                                                          : 31);
        format.setFontFamilies({QString::fromStdWString(Utf16ToWide(face))});
    }
    w.ApplyFormat(format, scope & SCF_SELECTION, scope & SCF_ALL);
    return true;
}

DWORD GetCharFormat(const RichEditWidget& w, WPARAM scope, CHARFORMAT2W* cf)
{
    if (!cf || cf->cbSize < kCharFormatWSize)
        return 0;
    LONG start = 0, end = 0;
    w.Selection(&start, &end);
    const QTextCharFormat format = (scope & SCF_SELECTION) ? w.FormatAt(start) : QTextCharFormat();
    const QFont font = format.font().resolve(w.font());
    cf->dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_SIZE | CFM_FACE;
    cf->dwEffects = (font.bold() ? CFE_BOLD : 0) | (font.italic() ? CFE_ITALIC : 0) |
                    (font.underline() ? CFE_UNDERLINE : 0) | (font.strikeOut() ? CFE_STRIKEOUT : 0);
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = format.foreground().color();
        cf->crTextColor = RGB(c.red(), c.green(), c.blue());
    } else {
        cf->dwEffects |= CFE_AUTOCOLOR;
        cf->crTextColor = GetSysColor(COLOR_WINDOWTEXT);
    }
    cf->yHeight = static_cast<LONG>(std::max(font.pointSizeF(), 0.0) * 20);
    const std::u16string face = WideToUtf16(font.family().left(31).toStdWString());
    std::fill(std::begin(cf->szFaceName), std::end(cf->szFaceName), u'\0');
    std::copy(face.begin(), face.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(face.size(), 31)),
              cf->szFaceName);
    return cf->dwMask;
}

LRESULT OnLineMessage(const RichEditWidget& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::wstring text = w.Text();
    const TextLines lines(text, L"\r");
    LONG start = 0, end = 0;
    w.Selection(&start, &end);
    const auto index = static_cast<LONG>(static_cast<LONG_PTR>(message == EM_EXLINEFROMCHAR ? lParam : wParam));
    switch (message) {
    case EM_GETLINECOUNT:
        return lines.Count();
    case EM_LINEINDEX:
        return lines.Start(index < 0 ? lines.LineOf(w.Caret()) : index);
    case EM_LINELENGTH:
        return index < 0 ? lines.UnselectedAround(start, end) : lines.Length(lines.LineOf(index));
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR:
        return lines.LineOf(index < 0 ? start : index);
    case EM_GETLINE:
        return CopyLineToBuffer(lines, index, lParam);
    default:
        return 0;
    }
}

// Sets the selection the way EM_SETSEL and EM_EXSETSEL read their ends: a
// negative start puts the caret at the end, a negative end is the end.
LONG SetSelection(RichEditWidget& w, LONG start, LONG end)
{
    const LONG length = w.Length();
    if (start < 0) {
        w.Select(length, length);
        return length;
    }
    if (end < 0 || end > length)
        end = length;
    w.Select(std::min(start, length), end);
    return end;
}

void WidenEmptySelection(RichEditWidget& w, bool forward)
{
    LONG start = 0, end = 0;
    w.Selection(&start, &end);
    if (start != end)
        return;
    if (forward && end < w.Length())
        w.Select(start, end + 1);
    else if (!forward && start > 0)
        w.Select(start - 1, start);
}

LRESULT OnChar(HWND hwnd, RichEditWidget& w, WPARAM wParam)
{
    const auto ch = static_cast<wchar_t>(wParam);
    if (SendEditCommandForCharacter(hwnd, ch))
        return 0;
    if (ReadOnly(hwnd))
        return 0;
    const bool multi = Style(hwnd) & ES_MULTILINE;
    if (ch == VK_BACK) {
        WidenEmptySelection(w, false);
        w.ReplacePlain(L"", true);
    } else if ((ch == L'\r' || ch == L'\t') && multi) {
        w.ReplacePlain(std::wstring(1, ch), true);
    } else if (ch >= 0x20 && ch != 0x7F) {
        w.ReplacePlain(std::wstring(1, ch), true);
    }
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, RichEditWidget& w, WPARAM wParam, LPARAM lParam)
{
    if (SendEditCommandForKey(hwnd, wParam))
        return 0;
    switch (wParam) {
    case VK_DELETE:
        if (!ReadOnly(hwnd)) {
            WidenEmptySelection(w, true);
            w.ReplacePlain(L"", true);
        }
        return 0;
    default:
        // Caret movement and selection by keys are the widget's.
        if (wParam >= VK_PRIOR && wParam <= VK_DOWN)
            DefWindowProcW(hwnd, WM_KEYDOWN, wParam, lParam);
        return 0;
    }
}

void CreateWidget(HWND hwnd, const CREATESTRUCTW* create)
{
    auto* w = new RichEditWidget(hwnd, Style(hwnd));
    AttachWrappedWidget(hwnd, w);
    if (!WidgetOf(hwnd)) {
        delete w; // a window without a host shows nothing
        return;
    }
    if (ControlData* d = DataOf(hwnd))
        ApplyWrappedFont(hwnd, d->font);
    if (create && create->lpszName && *create->lpszName)
        SetFromWide(*w, create->lpszName, false);
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }

// Offers a key or mouse message to the parent when the event mask asks for
// it; false when the parent swallowed it (or destroyed the control). The
// parent may change the message.
bool PassesFilter(HWND hwnd, const RichEditWidget& w, UINT* message, WPARAM* wParam, LPARAM* lParam)
{
    const bool key = IsKeyMessage(*message), mouse = IsMouseMessage(*message);
    if (!((key && (w.eventMask & ENM_KEYEVENTS)) || (mouse && (w.eventMask & ENM_MOUSEEVENTS))))
        return true;
    HWND parent = GetParent(hwnd);
    if (!parent)
        return true;
    const auto id = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    MSGFILTER filter{NMHDR{hwnd, id, EN_MSGFILTER}, *message, *wParam, *lParam};
    const LRESULT swallowed = SendMessageW(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&filter));
    if (swallowed || !IsWindow(hwnd))
        return false;
    *message = filter.msg;
    *wParam = filter.wParam;
    *lParam = filter.lParam;
    return true;
}

Qt::Alignment QtAlignmentOf(WORD alignment)
{
    switch (alignment) {
    case PFA_RIGHT:
        return Qt::AlignRight;
    case PFA_CENTER:
        return Qt::AlignHCenter;
    case PFA_JUSTIFY:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

WORD AlignmentOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return PFA_RIGHT;
    if (alignment & Qt::AlignHCenter)
        return PFA_CENTER;
    if (alignment & Qt::AlignJustify)
        return PFA_JUSTIFY;
    return PFA_LEFT;
}

} // namespace

LRESULT RichEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    if (message == WM_CREATE) {
        CreateWidget(hwnd, reinterpret_cast<const CREATESTRUCTW*>(lParam));
        return 0;
    }
    RichEditWidget* w = WidgetOf(hwnd);
    if (!w)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if ((IsKeyMessage(message) || IsMouseMessage(message)) && !PassesFilter(hwnd, *w, &message, &wParam, &lParam))
        return 0;
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
               ((Style(hwnd) & ES_MULTILINE) && (Style(hwnd) & ES_WANTRETURN) ? DLGC_WANTALLKEYS : 0);
    case WM_SETTEXT:
        return SetFromWide(*w, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", false) >= 0 ? TRUE : FALSE;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(WithCrLf(w->Text()).size());
    case WM_GETTEXT:
        return CopyOut(WithCrLf(w->Text()), reinterpret_cast<wchar_t*>(lParam), wParam);
    case EM_SETTEXTEX: {
        const auto* how = reinterpret_cast<const SETTEXTEX*>(wParam);
        const bool selectionOnly = how && (how->flags & ST_SELECTION);
        const UINT codePage = how ? how->codepage : CP_ACP;
        LONG put = 0;
        if (codePage == CP_UNICODE_RICHEDIT)
            put = SetFromWide(*w, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", selectionOnly);
        else
            put = SetFromBytes(*w, lParam ? reinterpret_cast<const char*>(lParam) : "", codePage, selectionOnly);
        return put >= 0 ? 1 : 0;
    }
    case EM_GETTEXTEX:
        return GetTextEx(*w, reinterpret_cast<const GETTEXTEX*>(wParam), lParam);
    case EM_GETTEXTLENGTHEX:
        return GetTextLengthEx(*w, reinterpret_cast<const GETTEXTLENGTHEX*>(wParam));
    case EM_GETSEL: {
        LONG start = 0, end = 0;
        w->Selection(&start, &end);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        return start > 0xFFFF || end > 0xFFFF ? -1 : MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_SETSEL:
        SetSelection(*w, static_cast<LONG>(static_cast<LONG_PTR>(wParam)), static_cast<LONG>(lParam));
        return 0;
    case EM_EXGETSEL:
        if (auto* range = reinterpret_cast<CHARRANGE*>(lParam))
            w->Selection(&range->cpMin, &range->cpMax);
        return 0;
    case EM_EXSETSEL: {
        const auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
        return range ? SetSelection(*w, range->cpMin, range->cpMax) : 0;
    }
    case EM_REPLACESEL:
        if (lParam && !ReadOnly(hwnd))
            w->ReplacePlain(reinterpret_cast<LPCWSTR>(lParam), true);
        return 0;
    case EM_LIMITTEXT:
        w->limit = wParam ? wParam : 64000;
        return 0;
    case EM_EXLIMITTEXT:
        w->limit = lParam > 0 ? static_cast<size_t>(lParam) : 64000;
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(w->limit);
    case EM_SETREADONLY:
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? Style(hwnd) | ES_READONLY : Style(hwnd) & ~ES_READONLY));
        w->setReadOnly(wParam != 0);
        return TRUE;
    case EM_SETBKGNDCOLOR: {
        const COLORREF old = w->Background();
        w->SetBackground(wParam ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(lParam));
        return static_cast<LRESULT>(old);
    }
    case EM_SETEVENTMASK: {
        const DWORD old = w->eventMask;
        w->eventMask = static_cast<DWORD>(lParam);
        return static_cast<LRESULT>(old);
    }
    case EM_GETEVENTMASK:
        return static_cast<LRESULT>(w->eventMask);
    case EM_SETCHARFORMAT:
        return SetCharFormat(*w, wParam, reinterpret_cast<const CHARFORMAT2W*>(lParam)) ? TRUE : FALSE;
    case EM_GETCHARFORMAT:
        return static_cast<LRESULT>(GetCharFormat(*w, wParam, reinterpret_cast<CHARFORMAT2W*>(lParam)));
    case EM_STREAMIN:
        return StreamIn(*w, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_STREAMOUT:
        return StreamOut(*w, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR:
    case EM_GETLINE:
        return OnLineMessage(*w, message, wParam, lParam);
    case EM_SETPARAFORMAT: {
        const auto* pf = reinterpret_cast<const PARAFORMAT2*>(lParam);
        if (!pf || pf->cbSize < kParaFormatSize)
            return FALSE;
        if (pf->dwMask & PFM_ALIGNMENT)
            w->Align(QtAlignmentOf(pf->wAlignment));
        return TRUE;
    }
    case EM_GETPARAFORMAT: {
        auto* pf = reinterpret_cast<PARAFORMAT2*>(lParam);
        if (!pf || pf->cbSize < kParaFormatSize)
            return 0;
        LONG start = 0, end = 0;
        w->Selection(&start, &end);
        pf->dwMask = PFM_ALIGNMENT;
        pf->wAlignment = AlignmentOf(w->AlignmentAt(start));
        return static_cast<LRESULT>(pf->dwMask);
    }
    case EM_EMPTYUNDOBUFFER:
        w->document()->clearUndoRedoStacks();
        return 0;
    case EM_CANUNDO:
        return w->document()->isUndoAvailable() ? TRUE : FALSE;
    case EM_UNDO:
        if (ReadOnly(hwnd) || !w->document()->isUndoAvailable())
            return FALSE;
        w->undo();
        return TRUE;
    case EM_CANPASTE:
        return ClipboardText(hwnd).empty() ? FALSE : TRUE;
    case WM_COPY:
    case WM_CUT: {
        LONG start = 0, end = 0;
        w->Selection(&start, &end);
        if (start != end)
            CopyTextToClipboard(hwnd, WithCrLf(w->TextOf(start, end)));
        if (message == WM_CUT && !ReadOnly(hwnd))
            w->ReplacePlain(L"", true);
        return 0;
    }
    case WM_CLEAR:
        if (!ReadOnly(hwnd))
            w->ReplacePlain(L"", true);
        return 0;
    case WM_PASTE:
        if (!ReadOnly(hwnd)) {
            std::wstring text = ClipboardText(hwnd);
            if (!(Style(hwnd) & ES_MULTILINE))
                text = text.substr(0, text.find_first_of(L"\r\n"));
            w->ReplacePlain(text, true);
        }
        return 0;
    case WM_CHAR:
        return OnChar(hwnd, *w, wParam);
    case WM_KEYDOWN:
        return OnKeyDown(hwnd, *w, wParam, lParam);
    case WM_KEYUP:
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (message == WM_KILLFOCUS)
            w->clearFocus();
        NotifyParent(hwnd, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        ValidateWithoutPainting(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
