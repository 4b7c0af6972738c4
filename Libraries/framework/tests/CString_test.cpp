#include "framework/afx/CString.h"
#include "framework/res/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

TEST(CString, FormatFollowsTheWideConventions)
{
    struct Case {
        CString text;
        const wchar_t* expected;
    };
    CString name(L"Ansel");
    auto format = [](const wchar_t* f, auto... args) {
        CString s;
        s.Format(f, args...);
        return s;
    };
    const Case cases[] = {
        {format(L"%s has %d", name.GetString(), 3), L"Ansel has 3"},
        {format(L"[%S|%hs]", "narrow", "too"), L"[narrow|too]"},
        {format(L"%c%C", L'w', 'n'), L"wn"},
        {format(L"%I64d/%I64u", static_cast<std::int64_t>(-5000000000), static_cast<std::uint64_t>(1) << 40),
         L"-5000000000/1099511627776"},
        {format(L"%-4s|%04x|%%", L"ab", 0x2a), L"ab  |002a|%"},
        {format(L"%ls", L"wide"), L"wide"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);

    // Output longer than any first guess of room is kept whole.
    CString longText(L'x', 5000);
    CString s;
    s.Format(L"<%s>", longText.GetString());
    EXPECT_EQ(s.GetLength(), 5002);
    s.AppendFormat(L"%d", 9);
    EXPECT_EQ(s.Right(2), L">9");
}

TEST(CString, SlicesAndSearchesClampTheirRanges)
{
    CString s(L"Hello, World");
    EXPECT_EQ(s.Left(5), L"Hello");
    EXPECT_EQ(s.Right(5), L"World");
    EXPECT_EQ(s.Mid(7), L"World");
    EXPECT_EQ(s.Mid(7, 100), L"World");
    EXPECT_EQ(s.Mid(-3, 2), L"He");
    EXPECT_EQ(s.Left(-1), L"");
    EXPECT_EQ(s.Find(L'o'), 4);
    EXPECT_EQ(s.Find(L'o', 5), 8);
    EXPECT_EQ(s.Find(L"World"), 7);
    EXPECT_EQ(s.Find(L'q'), -1);
    EXPECT_EQ(s.Find(L'o', 99), -1);
    EXPECT_EQ(s.ReverseFind(L'o'), 8);
    EXPECT_EQ(s.FindOneOf(L",W"), 5);
    EXPECT_EQ(s.GetAt(99), L'\0');
    EXPECT_EQ(s.CompareNoCase(L"hello, world"), 0);
    EXPECT_LT(s.Compare(L"Hello, Worle"), 0);
}

TEST(CString, EditingOperations)
{
    CString s(L"  a-b-c  ");
    s.Trim();
    EXPECT_EQ(s, L"a-b-c");
    EXPECT_EQ(s.Replace(L"-", L"--"), 2);
    EXPECT_EQ(s, L"a--b--c");
    EXPECT_EQ(s.Remove(L'-'), 4);
    s.Insert(1, L"XY");
    s.Delete(0);
    EXPECT_EQ(s, L"XYbc");
    s.MakeLower();
    EXPECT_EQ(s, L"xybc");
    s.TrimRight(L"cb");
    EXPECT_EQ(s, L"xy");

    int start = 0;
    CString list(L";one;;two");
    EXPECT_EQ(list.Tokenize(L";", start), L"one");
    EXPECT_EQ(list.Tokenize(L";", start), L"two");
    EXPECT_EQ(list.Tokenize(L";", start), L"");
    EXPECT_EQ(start, -1);

    CString buffer;
    wchar_t* p = buffer.GetBuffer(10);
    p[0] = L'o';
    p[1] = L'k';
    p[2] = 0;
    buffer.ReleaseBuffer();
    EXPECT_EQ(buffer, L"ok");
    EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
    EXPECT_EQ(CString("caf\xc3\xa9"), L"caf\u00e9");
}

TEST(CString, LoadStringReadsTheRegisteredModules)
{
    HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    ASSERT_NE(module, nullptr);
    RegisterResourceModule(module);
    CString s(L"old");
    EXPECT_TRUE(s.LoadString(3004));
    EXPECT_EQ(s, L"Gr\u00fc\u00dfe");
    EXPECT_FALSE(s.LoadString(1));
    EXPECT_TRUE(s.IsEmpty());
    UnregisterResourceModule(module);
    FreeResourceModule(module);
}

// Narrow text that is not valid in the locale cannot be written: the
// result is empty at once, with no ever larger buffers tried.
TEST(CString, FormatOfAnUnwritableArgumentFailsQuickly)
{
    const auto start = std::chrono::steady_clock::now();
    CString s(L"kept");
    s.Format(L"<%hs>", "\xff\xfe\xfd");
    EXPECT_TRUE(s.IsEmpty());
    CString t(L"kept");
    t.AppendFormat(L"%hs", "\xff");
    EXPECT_EQ(t, L"kept");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    // Large output is still kept whole.
    CString big;
    big.Format(L"%0*d", 300000, 7);
    EXPECT_EQ(big.GetLength(), 300000);
    EXPECT_EQ(big.Right(2), L"07");
}
