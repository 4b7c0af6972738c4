#include "common/diagnostics/TraceFormat.h"
#include "common/text/WindowsFormat.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace {

std::wstring Format(std::size_t maxLength, const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::wstring text = zvk::diagnostics::FormatTraceText(maxLength, format, arguments);
    va_end(arguments);
    return text;
}

TEST(TraceFormat, WideConventionsAreTranslated)
{
    struct Case {
        const wchar_t* format;
        const wchar_t* translated;
    };
    const Case cases[] = {
        {L"%s", L"%ls"},         {L"%c", L"%lc"},         {L"%S", L"%s"},
        {L"%hs", L"%s"},         {L"%ls", L"%ls"},        {L"%-10s|", L"%-10ls|"},
        {L"%I64d", L"%lld"},     {L"%I64u", L"%llu"},     {L"%Iu", L"%zu"},
        {L"%I32d", L"%d"},       {L"100%%", L"100%%"},    {L"%5d ms\n", L"%5d ms\n"},
        {L"%.3f", L"%.3f"},      {L"tail %", L"tail %"},    {L"%ws|%wS", L"%ls|%ls"},
        {L"%hc%C", L"%c%c"},     {L"ab%n", L"ab%%n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateWideFormat(c.format), c.translated) << c.format;
    }
}

TEST(TraceFormat, FormatsWideAndNarrowArguments)
{
    EXPECT_EQ(Format(4095, L"PIM: Loading %s\n", L"IDE_ZvkStd.zpm"), L"PIM: Loading IDE_ZvkStd.zpm\n");
    EXPECT_EQ(Format(4095, L"%S=%d", "count", 7), L"count=7");
    EXPECT_EQ(Format(4095, L"%I64d", static_cast<long long>(-5000000000LL)), L"-5000000000");
}

TEST(TraceFormat, LongOutputIsCut)
{
    const std::wstring longText(5000, L'x');
    const std::wstring text = Format(4095, L"%s!", longText.c_str());
    EXPECT_EQ(text.size(), 4095u);
    EXPECT_EQ(text, std::wstring(4095, L'x'));
    EXPECT_EQ(Format(4095, nullptr), L"");
}

}  // namespace
