#include "TestSupport.h"

#include "framework/afx/CRichEditCtrl.h"
#include "framework/comctl/Controls.h"
#include "framework/res/DialogTemplateBuilder.h"
#include "framework/user/Dialog.h"
#include "framework/user/SystemColors.h"
#include "platform/CodePages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<WORD> g_codes;
std::wstring g_textInAnswer; // set by the parent inside EN_CHANGE when not empty
bool g_destroyInAnswer = false;

// The parent's answer to WM_NOTIFY, when a test sets one.
std::function<LRESULT(NMHDR*)> g_onNotify;

LRESULT RichParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && g_onNotify)
        return g_onNotify(reinterpret_cast<NMHDR*>(lParam));
    if (message == WM_COMMAND) {
        g_codes.push_back(HIWORD(wParam));
        HWND control = reinterpret_cast<HWND>(lParam);
        if (HIWORD(wParam) == EN_CHANGE && !g_textInAnswer.empty())
            SetWindowTextW(control, g_textInAnswer.c_str());
        if (HIWORD(wParam) == EN_CHANGE && g_destroyInAnswer)
            DestroyWindow(control);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int CountOf(WORD code) { return static_cast<int>(std::count(g_codes.begin(), g_codes.end(), code)); }

struct RichFixture : ::testing::Test {
    void SetUp() override
    {
        TestApplication();
        RegisterControlClasses();
        RegisterTestClass(L"RichParent", RichParentProc);
        parent = CreateWindowExW(0, L"RichParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                 nullptr);
        rich = CreateWindowExW(0, RICHEDIT_CLASSW, L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 5, 5, 200, 100, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(602)), nullptr, nullptr);
        g_codes.clear();
        g_textInAnswer.clear();
        g_destroyInAnswer = false;
        g_onNotify = nullptr;
    }
    void TearDown() override
    {
        g_onNotify = nullptr;
        if (control.m_hWnd)
            control.Detach();
        DestroyWindow(parent);
    }
    // The framework object over the control.
    CRichEditCtrl* Control()
    {
        if (!control.m_hWnd)
            control.Attach(rich);
        return &control;
    }
    CRichEditCtrl control;

    std::wstring Text(DWORD flags = GT_DEFAULT) const
    {
        wchar_t buffer[256] = {};
        GETTEXTEX request{sizeof buffer, flags, CP_UNICODE_RICHEDIT, nullptr, nullptr};
        SendMessageW(rich, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    std::string Rtf() const;
    HWND parent = nullptr;
    HWND rich = nullptr;
};

// A stream over a string: bytes handed out (or taken) a few at a time.
struct Stream {
    std::string bytes;
    size_t at = 0;
    LONG step = 7;
    int calls = 0;
    DWORD failOnCall = 0; // nonzero: that call answers with this error
};

DWORD ReadFrom(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* transferred)
{
    auto* s = reinterpret_cast<Stream*>(cookie);
    if (++s->calls == static_cast<int>(s->failOnCall))
        return 42;
    const size_t n = std::min<size_t>({s->bytes.size() - s->at, static_cast<size_t>(size), static_cast<size_t>(s->step)});
    std::memcpy(buffer, s->bytes.data() + s->at, n);
    s->at += n;
    *transferred = static_cast<LONG>(n);
    return 0;
}

DWORD WriteTo(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* transferred)
{
    auto* s = reinterpret_cast<Stream*>(cookie);
    ++s->calls;
    const LONG n = std::min(size, s->step);
    s->bytes.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
    *transferred = n;
    return 0;
}

LRESULT StreamIn(HWND rich, WPARAM format, Stream& s, DWORD* error = nullptr)
{
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&s), 0, ReadFrom};
    const LRESULT r = SendMessageW(rich, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&es));
    if (error)
        *error = es.dwError;
    return r;
}

std::string RichFixture::Rtf() const
{
    Stream out;
    out.step = 5;
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&out), 0, WriteTo};
    SendMessageW(rich, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&es));
    return out.bytes;
}

} // namespace

TEST_F(RichFixture, PlainTextAndRtfGoInAndComeOutInTheirForms)
{
    Watchdog watchdog;
    ASSERT_TRUE(rich);
    EXPECT_EQ(ClassNameOf(rich), L"RichEdit20W");
    SetWindowTextW(rich, L"one\r\ntwo");
    EXPECT_EQ(WindowTextOf(rich), L"one\r\ntwo");
    EXPECT_EQ(Text(), L"one\rtwo");
    EXPECT_EQ(Text(GT_USECRLF), L"one\r\ntwo");
    GETTEXTLENGTHEX plain{GTL_DEFAULT, CP_UNICODE_RICHEDIT}, crlf{GTL_USECRLF, CP_UNICODE_RICHEDIT};
    EXPECT_EQ(SendMessageW(rich, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&plain), 0), 7);
    EXPECT_EQ(SendMessageW(rich, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&crlf), 0), 8);

    // The field's own way: 7-bit RTF with the ANSI code page, values beyond
    // ASCII as \u numbers, partial values in italics.
    const struct {
        const char* rtf;
        const wchar_t* text;
    } cases[] = {
        {"{\\rtf1 \\i0 Holiday, \\i Home\\i0 }", L"Holiday, Home"},
        {"{\\rtf1 \\i0 \\u1055?\\u1088?\\u1080?, \\u26085?\\u26412?}", L"\x041F\x0440\x0438, \x65E5\x672C"},
        {"{\\rtf1 \\i0 a\\{b\\}c\\\\d}", L"a{b}c\\d"},
        {"not rtf: {\\i x}", L"not rtf: {\\i x}"},
    };
    for (const auto& c : cases) {
        SETTEXTEX how{ST_KEEPUNDO, CP_ACP};
        EXPECT_EQ(SendMessageW(rich, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(c.rtf)), 1);
        EXPECT_EQ(Text(), c.text) << c.rtf;
    }
    SETTEXTEX how{ST_DEFAULT, CP_ACP};
    SendMessageW(rich, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how),
                 reinterpret_cast<LPARAM>("{\\rtf1 \\i0 Holiday, \\i Home\\i0 }"));
    const std::string rtf = Rtf();
    EXPECT_NE(rtf.find("Holiday, \\i Home"), std::string::npos) << rtf;

    // A narrow buffer in the ANSI code page.
    SetWindowTextW(rich, L"caf\xE9");
    char narrow[16] = {};
    GETTEXTEX request{sizeof narrow, GT_DEFAULT, CP_ACP, nullptr, nullptr};
    EXPECT_EQ(SendMessageW(rich, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(narrow)), 4);
    EXPECT_STREQ(narrow, "caf\xE9");
    // A buffer too small is filled and terminated.
    wchar_t small[3];
    GETTEXTEX tight{sizeof small, GT_DEFAULT, CP_UNICODE_RICHEDIT, nullptr, nullptr};
    EXPECT_EQ(SendMessageW(rich, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&tight), reinterpret_cast<LPARAM>(small)), 2);
    EXPECT_EQ(std::wstring(small), L"ca");
}

TEST_F(RichFixture, StreamsMoveRtfAndTextThroughTheCallback)
{
    Watchdog watchdog;
    Stream in{"{\\rtf1 plain {\\b bold} {\\i italic}\\par \\u1055? end}"};
    EXPECT_EQ(StreamIn(rich, SF_RTF, in), 23);
    EXPECT_GT(in.calls, 5); // seven bytes a call
    EXPECT_EQ(Text(), L"plain bold italic\r\x041F end");
    const std::string rtf = Rtf();
    Stream back{rtf};
    SetWindowTextW(rich, L"");
    EXPECT_EQ(StreamIn(rich, SF_RTF, back), 23);
    EXPECT_EQ(Text(), L"plain bold italic\r\x041F end");
    EXPECT_EQ(Rtf(), rtf);

    // Plain text in UTF-16LE and in the ANSI code page; a selection only.
    Stream unicode{WideToUtf16LE(L"\x65E5\x672C\r\nx")};
    EXPECT_EQ(StreamIn(rich, SF_TEXT | SF_UNICODE, unicode), 4);
    EXPECT_EQ(Text(), L"\x65E5\x672C\rx");
    SendMessageW(rich, EM_SETSEL, 0, 2);
    Stream ansi{"caf\xE9"};
    EXPECT_EQ(StreamIn(rich, SF_TEXT | SFF_SELECTION, ansi), 4);
    EXPECT_EQ(Text(), L"caf\xE9\rx");
    Stream out;
    out.step = 3;
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&out), 0, WriteTo};
    EXPECT_EQ(SendMessageW(rich, EM_STREAMOUT, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&es)), 6);
    EXPECT_EQ(Utf16LEToWide(out.bytes.data(), out.bytes.size()), L"caf\xE9\r\nx");

    // A callback that fails keeps its error; what came before it is read.
    Stream failing{"{\\rtf1 abcdefghijklmnop}"};
    failing.failOnCall = 3;
    DWORD error = 0;
    EXPECT_EQ(StreamIn(rich, SF_RTF, failing, &error), 7);
    EXPECT_EQ(error, 42u);
    EXPECT_EQ(Text(), L"abcdefg");
    // No callback, no record: nothing happens.
    EDITSTREAM empty{0, 0, nullptr};
    EXPECT_EQ(SendMessageW(rich, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&empty)), 0);
    EXPECT_EQ(SendMessageW(rich, EM_STREAMOUT, SF_RTF, 0), 0);
    EXPECT_EQ(Text(), L"abcdefg");
}

TEST_F(RichFixture, HostileRtfChangesNothingOrReadsOnlyWhatIsThere)
{
    Watchdog watchdog;
    SetWindowTextW(rich, L"kept");
    std::string deep = "{\\rtf1 ";
    deep.append(50000, '{');
    Stream nested{deep};
    nested.step = 4096;
    EXPECT_EQ(StreamIn(rich, SF_RTF, nested), 0);
    EXPECT_EQ(Text(), L"kept");
    SETTEXTEX how{ST_DEFAULT, CP_ACP};
    EXPECT_EQ(SendMessageW(rich, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(deep.c_str())), 0);
    EXPECT_EQ(Text(), L"kept");

    const char* const hostile[] = {"{\\rtf1 \\bin999999999 x", "{\\rtf1 \\u99999999999999?\\'", "{\\rtf1 }}}}}}}} z",
                                   "{\\rtf1 \\uc9999999999 \\u65 abc", "{\\rtf1 \\"};
    for (const char* rtf : hostile) {
        Stream s{rtf};
        StreamIn(rich, SF_RTF, s);
        EXPECT_LE(Text().size(), 3u) << rtf;
    }

    // The length limit holds for what a stream brings.
    SendMessageW(rich, EM_EXLIMITTEXT, 0, 5);
    Stream longer{"{\\rtf1 0123456789}"};
    g_codes.clear();
    EXPECT_EQ(StreamIn(rich, SF_RTF, longer), 5);
    EXPECT_EQ(Text(), L"01234");
    EXPECT_EQ(CountOf(EN_MAXTEXT), 1);
}

TEST_F(RichFixture, LineMessagesCountAParagraphBreakAsOneCharacter)
{
    Watchdog watchdog;
    CRichEditCtrl* control = Control();
    SetWindowTextW(rich, L"one\r\ntwo\r\n\r\nfour");
    // "one" 0..2, break 3, "two" 4..6, break 7, "" 8, break 8, "four" 9..12.
    const struct {
        LONG position;
        int line;
        LONG start;
        LONG length;
    } cases[] = {{0, 0, 0, 3}, {3, 0, 0, 3}, {4, 1, 4, 3}, {7, 1, 4, 3}, {8, 2, 8, 0}, {9, 3, 9, 4}, {99, 3, 9, 4}};
    EXPECT_EQ(SendMessageW(rich, EM_GETLINECOUNT, 0, 0), 4);
    for (const auto& c : cases) {
        EXPECT_EQ(SendMessageW(rich, EM_EXLINEFROMCHAR, 0, c.position), c.line) << c.position;
        EXPECT_EQ(SendMessageW(rich, EM_LINEFROMCHAR, static_cast<WPARAM>(c.position), 0), c.line) << c.position;
        EXPECT_EQ(SendMessageW(rich, EM_LINEINDEX, static_cast<WPARAM>(c.line), 0), c.start) << c.position;
        EXPECT_EQ(SendMessageW(rich, EM_LINELENGTH, static_cast<WPARAM>(c.position), 0), c.length) << c.position;
    }
    wchar_t line[8];
    EXPECT_EQ(control->GetLine(3, line, 8), 4);
    EXPECT_EQ(std::wstring(line), L"four");
    EXPECT_EQ(control->GetLine(1, line, 2), 2);
    EXPECT_EQ(std::wstring(line, 2), L"tw");

    // Selections in the same positions; -1, -1 puts the caret at the end.
    control->SetSel(4, 7);
    long start = 0, end = 0;
    control->GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
    control->ReplaceSel(L"2");
    EXPECT_EQ(Text(), L"one\r2\r\rfour");
    control->SetSel(-1, -1);
    control->GetSel(start, end);
    EXPECT_EQ(start, 11);
    EXPECT_EQ(end, 11);
    // A character beyond U+FFFF is one position.
    SetWindowTextW(rich, L"a\U0001F600b");
    control->SetSel(2, 3);
    control->ReplaceSel(L"c");
    EXPECT_EQ(Text(), L"a\U0001F600c");
}

TEST_F(RichFixture, ChangeNoticesFollowTheEventMaskAndNeverNest)
{
    Watchdog watchdog;
    SetWindowTextW(rich, L"quiet");
    SendMessageW(rich, WM_CHAR, 'x', 0);
    EXPECT_EQ(CountOf(EN_CHANGE), 0); // the mask starts empty

    EXPECT_EQ(SendMessageW(rich, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_UPDATE), 0);
    const struct {
        const char* what;
        std::function<void()> act;
        int changes;
    } cases[] = {
        {"set text", [&] { SetWindowTextW(rich, L"abc"); }, 1},
        {"set rtf", [&] { SetWindowTextW(rich, L"{\\rtf1 a\\par b}"); }, 1},
        {"typed", [&] { SendMessageW(rich, WM_CHAR, 'y', 0); }, 1},
        {"backspace", [&] { SendMessageW(rich, WM_CHAR, 8, 0); }, 1},
        {"replace", [&] { SendMessageW(rich, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"zz")); }, 1},
        {"look only",
         [&] {
             CHARFORMAT2W cf{};
             cf.cbSize = sizeof cf;
             cf.dwMask = CFM_BOLD;
             cf.dwEffects = CFE_BOLD;
             SendMessageW(rich, EM_SETSEL, 0, -1);
             SendMessageW(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
         },
         0},
    };
    for (const auto& c : cases) {
        g_codes.clear();
        c.act();
        EXPECT_EQ(CountOf(EN_CHANGE), c.changes) << c.what;
        EXPECT_EQ(CountOf(EN_UPDATE), c.changes) << c.what;
    }
    CHARFORMAT2W got{};
    got.cbSize = sizeof got;
    SendMessageW(rich, EM_SETSEL, 0, 1);
    SendMessageW(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&got));
    EXPECT_TRUE(got.dwEffects & CFE_BOLD);
    EXPECT_NE(Rtf().find("\\b "), std::string::npos);

    // The parent setting the text in its answer hears no second notice.
    g_codes.clear();
    g_textInAnswer = L"{\\rtf1 \\i0 re-marked}";
    SendMessageW(rich, WM_CHAR, 'q', 0);
    EXPECT_EQ(CountOf(EN_CHANGE), 1);
    EXPECT_EQ(Text(), L"re-marked");

    // A parent may destroy the control inside the notice.
    g_textInAnswer.clear();
    g_destroyInAnswer = true;
    SendMessageW(rich, WM_CHAR, 'w', 0);
    EXPECT_FALSE(IsWindow(rich));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(RichFixture, LimitsReadOnlyAndBackground)
{
    Watchdog watchdog;
    CRichEditCtrl* control = Control();
    control->LimitText(3);
    EXPECT_EQ(control->GetLimitText(), 3);
    for (wchar_t ch : std::wstring(L"abcd"))
        SendMessageW(rich, WM_CHAR, ch, 0);
    EXPECT_EQ(Text(), L"abc");
    EXPECT_EQ(CountOf(EN_MAXTEXT), 1);

    control->SetReadOnly(TRUE);
    EXPECT_TRUE(GetWindowLongW(rich, GWL_STYLE) & ES_READONLY);
    control->SetSel(0, -1);
    SendMessageW(rich, WM_CHAR, 8, 0);
    control->ReplaceSel(L"x");
    EXPECT_EQ(Text(), L"abc");

    const COLORREF first = control->SetBackgroundColor(FALSE, RGB(1, 2, 3));
    EXPECT_EQ(first, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(control->SetBackgroundColor(TRUE, 0), RGB(1, 2, 3));

    control->SetReadOnly(FALSE);
    control->SetSel(0, -1);
    control->Copy();
    control->SetSel(-1, -1);
    control->LimitText(10);
    control->Paste();
    EXPECT_EQ(Text(), L"abcabc");
}

TEST_F(RichFixture, ATemplateNamingTheClassCreatesIt)
{
    Watchdog watchdog;
    DialogTemplateBuilder builder(WS_POPUP, 0, 0, 0, 120, 40, L"", 8, L"MS Shell Dlg");
    builder.AddItem(WS_CHILD | WS_VISIBLE | ES_MULTILINE, WS_EX_CLIENTEDGE, 5, 5, 100, 12, 101, 0, L"RichEdit20W",
                    L"{\\rtf1 from the \\b template}");
    HWND dialog = CreateDialogFromTemplate(builder.Bytes().data(), builder.Bytes().size(), nullptr, nullptr, 0);
    ASSERT_TRUE(dialog);
    HWND item = GetDlgItem(dialog, 101);
    ASSERT_TRUE(item);
    EXPECT_EQ(WindowTextOf(item), L"from the template");
    DestroyWindow(dialog);
}

TEST_F(RichFixture, TheParentFiltersKeysAndMouseAndHearsOfSelections)
{
    Watchdog watchdog;
    // Commas swallowed, "a" typed as "b"; the mouse only with its own mask.
    std::vector<UINT> filtered;
    g_onNotify = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != EN_MSGFILTER)
            return 0;
        auto* filter = reinterpret_cast<MSGFILTER*>(hdr);
        filtered.push_back(filter->msg);
        if (filter->msg == WM_CHAR && filter->wParam == ',')
            return 1;
        if (filter->msg == WM_CHAR && filter->wParam == 'a')
            filter->wParam = 'b';
        return 0;
    };
    SendMessageW(rich, EM_SETEVENTMASK, 0, ENM_KEYEVENTS);
    for (wchar_t ch : std::wstring(L"a,c"))
        SendMessageW(rich, WM_CHAR, ch, 0);
    EXPECT_EQ(Text(), L"bc");
    SendMessageW(rich, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_EQ(filtered, (std::vector<UINT>{WM_CHAR, WM_CHAR, WM_CHAR}));
    SendMessageW(rich, EM_SETEVENTMASK, 0, ENM_KEYEVENTS | ENM_MOUSEEVENTS);
    SendMessageW(rich, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(filtered.back(), static_cast<UINT>(WM_LBUTTONUP));

    // Selections: one notice each; one the parent makes in its answer is
    // not reported back into it.
    std::vector<CHARRANGE> reported;
    bool snap = false;
    g_onNotify = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != EN_SELCHANGE)
            return 0;
        const auto* change = reinterpret_cast<SELCHANGE*>(hdr);
        reported.push_back(change->chrg);
        EXPECT_EQ(change->seltyp, change->chrg.cpMin == change->chrg.cpMax ? SEL_EMPTY : SEL_TEXT);
        if (snap) {
            CHARRANGE whole{0, change->chrg.cpMax};
            SendMessageW(hdr->hwndFrom, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&whole));
        }
        return 0;
    };
    SendMessageW(rich, EM_SETEVENTMASK, 0, ENM_SELCHANGE);
    SetWindowTextW(rich, L"0123456789");
    reported.clear();
    CHARRANGE range{2, 4};
    SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].cpMin, 2);
    EXPECT_EQ(reported[0].cpMax, 4);
    SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(reported.size(), 1u); // no change, no notice
    snap = true;
    range = CHARRANGE{5, 7};
    SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(reported.size(), 2u);
    CHARRANGE now{};
    SendMessageW(rich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&now));
    EXPECT_EQ(now.cpMin, 0);
    EXPECT_EQ(now.cpMax, 7);
    snap = false;
    // Typing moves the caret: one notice after the change.
    reported.clear();
    SendMessageW(rich, WM_CHAR, 'x', 0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].cpMin, 1);

    // A parent may destroy the control while it filters.
    g_onNotify = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == EN_MSGFILTER)
            DestroyWindow(hdr->hwndFrom);
        return 0;
    };
    SendMessageW(rich, EM_SETEVENTMASK, 0, ENM_KEYEVENTS);
    SendMessageW(rich, WM_CHAR, 'z', 0);
    EXPECT_FALSE(IsWindow(rich));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(RichFixture, DefaultColourAndParagraphAlignment)
{
    Watchdog watchdog;
    // The default format's colour holds for text set afterwards.
    CHARFORMAT2W colour{};
    colour.cbSize = sizeof colour;
    colour.dwMask = CFM_COLOR;
    colour.crTextColor = RGB(200, 10, 20);
    EXPECT_TRUE(SendMessageW(rich, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&colour)));
    SETTEXTEX how{ST_DEFAULT, CP_ACP};
    SendMessageW(rich, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>("{\\rtf1 caption \\b bold}"));
    CHARFORMAT2W got{};
    got.cbSize = sizeof got;
    SendMessageW(rich, EM_SETSEL, 9, 10);
    SendMessageW(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.crTextColor, RGB(200, 10, 20));
    EXPECT_FALSE(got.dwEffects & CFE_AUTOCOLOR);
    EXPECT_TRUE(got.dwEffects & CFE_BOLD);
    CHARFORMAT2W tooShort{};
    tooShort.cbSize = 40;
    EXPECT_FALSE(SendMessageW(rich, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&tooShort)));

    // Centred paragraphs, as a caption shows its text.
    SendMessageW(rich, EM_SETSEL, 0, -1);
    PARAFORMAT2 para{};
    para.cbSize = sizeof para;
    para.dwMask = PFM_ALIGNMENT;
    para.wAlignment = PFA_CENTER;
    g_codes.clear();
    SendMessageW(rich, EM_SETEVENTMASK, 0, ENM_CHANGE);
    EXPECT_TRUE(SendMessageW(rich, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&para)));
    EXPECT_EQ(CountOf(EN_CHANGE), 0);
    SendMessageW(rich, EM_SETSEL, 0, 0);
    PARAFORMAT2 read{};
    read.cbSize = sizeof read;
    EXPECT_EQ(SendMessageW(rich, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&read)), static_cast<LRESULT>(PFM_ALIGNMENT));
    EXPECT_EQ(read.wAlignment, PFA_CENTER);

    // The undo buffer can be emptied.
    SendMessageW(rich, WM_CHAR, 'x', 0);
    EXPECT_TRUE(SendMessageW(rich, EM_CANUNDO, 0, 0));
    SendMessageW(rich, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessageW(rich, EM_CANUNDO, 0, 0));
}
