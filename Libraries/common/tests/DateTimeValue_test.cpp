#include "common/text/DateTimeValue.h"

#include <gtest/gtest.h>

namespace {

CDateTimeValue At(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0, WORD ms = 0)
{
    SYSTEMTIME t{year, month, 0, day, hour, minute, second, ms};
    CDateTimeValue v;
    EXPECT_TRUE(v.FromSystemTime(t));
    return v;
}

} // namespace

TEST(DateTimeValueTest, TextsParseAndFormat)
{
    struct Case {
        const wchar_t* text;
        bool withTime;
        const char* formatted;  // null: the value is 0
    };
    const Case cases[] = {
        {L"20240229", false, "20240229 00:00:00.000"},
        {L"00000000", false, nullptr},
        {L"", false, nullptr},
        {L"2024", false, nullptr},  // month and day 0: no valid date, value left 0
        {L"20240229 13:45:07.250", true, "20240229 13:45:07.250"},
        {L"20240229 13:45:07.250", false, "20240229 00:00:00.000"},
        {L"20240229 13:45", true, "20240229 13:45:00.000"},
        {L"2024022913:45:07.250", true, "20240229 03:05:07.050"},
        {L"20231231 23:59:59.9x9", true, "20231231 23:59:59.009"},
        {L"00000000 00:00:00.000", true, nullptr},
    };
    for (const Case& c : cases) {
        CDateTimeValue v;
        if (c.withTime)
            v.ParseDateTime(c.text);
        else
            v.ParseDate(c.text);
        std::string text;
        v.FormatDateTime(&text);
        if (!c.formatted) {
            EXPECT_EQ(v.Ticks(), 0u) << c.text;
            EXPECT_EQ(text, "00000000 00:00:00.000");
        } else {
            EXPECT_EQ(text, c.formatted) << static_cast<const void*>(c.text);
        }
    }
    std::string date;
    At(2024, 2, 29, 13).FormatDate(&date);
    EXPECT_EQ(date, "20240229");
}

TEST(DateTimeValueTest, ImpossibleDatesLeaveTheValue)
{
    CDateTimeValue v = At(2020, 5, 6);
    EXPECT_FALSE(v.ParseDate(L"20241301"));
    EXPECT_FALSE(v.ParseDate(L"20240232"));
    EXPECT_FALSE(v.ParseDateTime(L"20240101 25:00:00.000"));
    EXPECT_EQ(v, At(2020, 5, 6));
}

TEST(DateTimeValueTest, ComparisonsInWholeMilliseconds)
{
    const CDateTimeValue base = At(2024, 1, 1, 12);
    EXPECT_EQ(base, CDateTimeValue(base.Ticks() + 4000));
    EXPECT_NE(base, CDateTimeValue(base.Ticks() + 10000));
    EXPECT_LT(base, CDateTimeValue(base.Ticks() + 10000));
    EXPECT_LE(base, CDateTimeValue(base.Ticks() + 9999));
    EXPECT_GE(base, CDateTimeValue(base.Ticks() + 9999));
    EXPECT_TRUE(CDateTimeValue(9999).IsZero());
    EXPECT_FALSE(CDateTimeValue(10000).IsZero());

    CDateTimeValue day = At(2023, 12, 31);
    day.AddDays(1);
    EXPECT_EQ(day, At(2024, 1, 1));
    CDateTimeValue truncated;
    truncated.DateFrom(At(2024, 2, 29, 23, 59, 59, 999));
    EXPECT_EQ(truncated, At(2024, 2, 29));
    CDateTimeValue zero;
    zero.TruncateToDate();
    EXPECT_EQ(zero.Ticks(), 0u);
    SYSTEMTIME fields{1, 1, 1, 1, 1, 1, 1, 1};
    zero.ToSystemTime(&fields);
    EXPECT_EQ(fields.wYear + fields.wMonth + fields.wDay + fields.wHour, 0);

    CDateTimeValue now;
    CDateTimeValue::GetSystemFileTime(&now);
    EXPECT_GT(now, At(2024, 1, 1));
}
