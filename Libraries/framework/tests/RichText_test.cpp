#include "framework/comctl/RichText.h"

#include <gtest/gtest.h>

namespace {

RichRun Look(bool bold, bool italic, bool underline, std::wstring text)
{
    RichRun run;
    run.text = std::move(text);
    run.bold = bold;
    run.italic = italic;
    run.underline = underline;
    return run;
}

std::wstring Read(std::string_view rtf, size_t maxChars = 100000)
{
    RichRuns runs;
    EXPECT_TRUE(ReadRtf(rtf, maxChars, &runs)) << rtf;
    return PlainTextOf(runs);
}

} // namespace

TEST(RichText, WrittenRunsReadBackUnchanged)
{
    const RichRuns cases[] = {
        {Look(false, false, false, L"plain")},
        {Look(false, false, false, L"Holiday, "), Look(false, true, false, L"Home"), Look(false, false, false, L", x")},
        {Look(true, false, true, L"{braces} and \\back\\slashes\\")},
        {Look(false, false, false, L"\x041F\x0440\x0438\x0432\x0435\x0442 \x65E5\x672C \xE9\xFC")},
        {Look(false, true, false, L"\U0001F600 outside the basic plane")},
        {Look(false, false, false, L"two\rparagraphs\tand a tab")},
        {Look(true, true, true, L"all"), Look(false, false, false, L"none")},
    };
    for (const RichRuns& runs : cases) {
        const std::string rtf = WriteRtf(runs);
        for (char c : rtf)
            ASSERT_LT(static_cast<unsigned char>(c), 0x80u) << rtf; // 7-bit
        RichRuns back;
        ASSERT_TRUE(ReadRtf(rtf, 100000, &back)) << rtf;
        ASSERT_EQ(back.size(), runs.size()) << rtf;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(back[i].text, runs[i].text) << rtf;
            EXPECT_TRUE(back[i].SameLook(runs[i])) << rtf;
        }
    }
}

TEST(RichText, ReadsTheFormsOtherWritersUse)
{
    const struct {
        const char* rtf;
        const wchar_t* text;
    } cases[] = {
        // The field's own wrapping, with unsigned \u numbers and their fallback.
        {"{\\rtf1 \\i0 Holiday, \\i Home\\i0 }", L"Holiday, Home"},
        {"{\\rtf1 \\u1055?\\u1088?}", L"\x041F\x0440"},
        {"{\\rtf1 \\u40000?}", L"\x9C40"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", L"\U0001F600"},
        {"{\\rtf1\\uc2 \\u233\\'65\\'65x}", L"\xE9x"},
        {"{\\rtf1\\uc0 \\u233 x}", L"\xE9x"},
        {"{\\rtf1 caf\\'e9 \\'80}", L"caf\xE9 \x20AC"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator x;}Text}", L"Text"},
        {"{\\rtf1 a\\par b\\line c\\tab d}", L"a\rb\rc\td"},
        {"{\\rtf1 line\r\nbreaks\r\n in source}", L"linebreaks in source"},
        {"{\\rtf1 \\{\\}\\\\ \\~\\-}", L"{}\\ \xA0"},
        {"{\\rtf1 \\*\\unknown the rest of the group}", L""},
        {"{\\rtf1 {\\*\\unknown dropped}shown}", L"shown"},
        {"{\\rtf1 \\bin3 {}}after}", L"after"},
        {"{\\rtf1 inside} outside", L"inside"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.rtf), c.text) << c.rtf;

    RichRuns runs;
    ASSERT_TRUE(ReadRtf("{\\rtf1 a{\\b b{\\i c}}\\ul d\\ulnone\\plain e}", 100, &runs));
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_TRUE(runs[1].bold && !runs[1].italic);
    EXPECT_TRUE(runs[2].bold && runs[2].italic);
    EXPECT_TRUE(!runs[3].bold && runs[3].underline);
    EXPECT_TRUE(!runs[4].underline);
}

TEST(RichText, HostileInputsNeverReadPastTheEndOrFailLoudly)
{
    // Cut-off documents read what is there; nothing reads past the end.
    const struct {
        const char* rtf;
        const wchar_t* text;
    } truncated[] = {
        {"{\\rtf1 open", L"open"},
        {"{\\rtf1 x\\", L"x"},
        {"{\\rtf1 x\\'", L"x"},
        {"{\\rtf1 x\\'4", L"x4"},
        {"{\\rtf1 x\\'zz", L"xzz"},
        {"{\\rtf1 x\\u", L"x"},
        {"{\\rtf1 x\\u99999999999999999999?", L"x"},
        {"{\\rtf1 x\\u-99999999999?", L"x"},
        {"{\\rtf1 x\\bin999999999 ab", L"x"},
        {"{\\rtf1 x\\bin-5 ab}", L"xab"},
        {"{\\rtf1 \\uc99999 \\u233 abcdefghijklmnop}", L"\xE9klmnop"},
        {"{\\rtf1 \\u-10179?}", L"\xFFFD"},
        {"{\\rtf1 \\u-8704?}", L"\xFFFD"},
        {"{\\rtf1 \\u0?}", L""},
        {"{\\rtf1 \\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa1 y}", L"y"},
        {"{\\rtf1 nul\0inside}", L"nul"},
    };
    for (const auto& c : truncated)
        EXPECT_EQ(Read(c.rtf), c.text) << c.rtf;
    const std::string withNul("{\\rtf1 a\0b}", 11);
    EXPECT_EQ(Read(withNul), L"ab");

    // Nesting beyond the bound fails and leaves the output alone.
    std::string deep = "{\\rtf1 ";
    for (int i = 0; i < 100000; ++i)
        deep += '{';
    RichRuns kept{Look(false, false, false, L"kept")};
    EXPECT_FALSE(ReadRtf(deep, 100, &kept));
    EXPECT_EQ(PlainTextOf(kept), L"kept");
    std::string atBound = "{\\rtf1 ";
    for (int i = 1; i < kMaxRtfDepth; ++i)
        atBound += '{';
    atBound += "deep";
    EXPECT_EQ(Read(atBound), L"deep");

    // Not RTF at all, and a limit on the characters kept.
    EXPECT_FALSE(ReadRtf("plain text", 100, &kept));
    EXPECT_FALSE(ReadRtf("", 100, &kept));
    EXPECT_FALSE(ReadRtf("{\\rt", 100, &kept));
    EXPECT_EQ(Read("{\\rtf1 abcdef}", 3), L"abc");
}
