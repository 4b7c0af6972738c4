#include "app/options/CCalendarViewOptions.h"

#include "OptionsTestRegistry.h"

#include <gtest/gtest.h>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;

class CCalendarViewOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(CCalendarViewOptionsTest, TextsRoundTripAndResetKeepsThemAndTheViewMode)
{
    OptionsTestRegistry::WriteString(L"CalendarDayTime", L"dddd");
    OptionsTestRegistry::WriteDword(L"CalendarViewMode", 2);
    OptionsTestRegistry::WriteDword(L"CalendarTagName", 3);
    CCalendarViewOptions options(kProductKey);
    EXPECT_EQ(options.CalendarDayTime, L"dddd");
    EXPECT_EQ(options.CalendarYearTime, L"");
    options.Reset();
    EXPECT_EQ(options.CalendarViewMode, 2);
    EXPECT_EQ(options.CalendarTagName, 86);
    EXPECT_EQ(options.CalendarDayTime, L"dddd");
    options.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(L"CalendarDayTime").bytes, OptionsTestRegistry::StringBytes(L"dddd"));
    EXPECT_EQ(OptionsTestRegistry::Read(L"CalendarYearTime").bytes, OptionsTestRegistry::StringBytes(L""));
}

}  // namespace
