#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/comctl/TextLines.h"

#include <gtest/gtest.h>

namespace {

// The same questions over an edit control's "\r\n" text; a rich edit
// control answers them with "\r" (see RichEdit_test).
constexpr const wchar_t* kText = L"one\r\ntwo\r\n\r\nfour";

struct LineCase {
    LONG position;
    int line;
    LONG lineStart;
    LONG lineLength;
};
// "one" 0..2, break 3..4, "two" 5..7, break 8..9, "" 10, break 10..11,
// "four" 12..15.
constexpr LineCase kCases[] = {
    {0, 0, 0, 3},   {2, 0, 0, 3},   {3, 0, 0, 3},  {4, 0, 0, 3},  {5, 1, 5, 3},   {8, 1, 5, 3},
    {10, 2, 10, 0}, {11, 2, 10, 0}, {12, 3, 12, 4}, {16, 3, 12, 4}, {900, 3, 12, 4},
};

} // namespace

TEST(TextLines, PositionsCountTheBreakCharacters)
{
    const TextLines lines(kText, L"\r\n");
    EXPECT_EQ(lines.Count(), 4);
    for (const LineCase& c : kCases) {
        EXPECT_EQ(lines.LineOf(c.position), c.line) << c.position;
        EXPECT_EQ(lines.Start(c.line), c.lineStart) << c.position;
        EXPECT_EQ(lines.Length(c.line), c.lineLength) << c.position;
    }
    EXPECT_EQ(lines.Start(4), -1);
    EXPECT_EQ(lines.Start(-2), -1);
    EXPECT_EQ(lines.Text(3), L"four");
    EXPECT_EQ(TextLines(L"", L"\r\n").Count(), 1);
    EXPECT_EQ(TextLines(L"ends with a break\r\n", L"\r\n").Count(), 2);
    // A lone "\r" or "\n" is no break of an edit control.
    EXPECT_EQ(TextLines(L"a\rb\nc", L"\r\n").Count(), 1);
    // Unselected characters of the lines a selection touches: "o[ne\r\nt]wo".
    EXPECT_EQ(lines.UnselectedAround(1, 6), 1 + 2);
}

TEST(EditLines, TheLineMessagesUseTheWindowArithmetic)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    HWND edit = CreateWindowExW(0, L"Edit", kText, WS_POPUP | ES_MULTILINE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_TRUE(edit);
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 4);
    for (const LineCase& c : kCases) {
        EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(c.position), 0), c.line) << c.position;
        EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(c.line), 0), c.lineStart) << c.position;
        EXPECT_EQ(SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(c.position), 0), c.lineLength) << c.position;
    }
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 7, 0), -1);

    // -1 means the caret's line, or the selection's.
    SendMessageW(edit, EM_SETSEL, 6, 6);
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(-1), 0), 5);
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 1);
    SendMessageW(edit, EM_SETSEL, 1, 6);
    EXPECT_EQ(SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), 3);

    // EM_GETLINE: the capacity in the buffer's first WORD, no terminator.
    wchar_t buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    buffer[0] = 16;
    EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 3, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_EQ(std::wstring(buffer, 5), L"four#");
    buffer[0] = 2;
    EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_EQ(std::wstring(buffer, 3), L"twu");
    EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 9, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 0, 0), 0);
    DestroyWindow(edit);

    // A single-line edit is one line.
    HWND single = CreateWindowExW(0, L"Edit", L"abc", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SendMessageW(single, EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(single, EM_LINELENGTH, 2, 0), 3);
    EXPECT_EQ(SendMessageW(single, EM_LINEINDEX, 1, 0), -1);
    DestroyWindow(single);
}
