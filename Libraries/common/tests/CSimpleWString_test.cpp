#include "common/io/CSimpleWString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CSimpleWString, NullAndEmptyTextsGiveTheEmptyString)
{
    CSimpleWString fromNull(nullptr);
    EXPECT_EQ(fromNull.GetLength(), 0u);
    EXPECT_STREQ(fromNull.GetText(), L"");

    CSimpleWString text(L"abc");
    text.Assign(nullptr);
    EXPECT_EQ(text.GetLength(), 0u);
    EXPECT_STREQ(text.GetText(), L"");
}

TEST(CSimpleWString, ConcatLeavesTheFirstStringAlone)
{
    CSimpleWString first(L"ab");
    CSimpleWString joined = first.Concat(L"cd");
    EXPECT_STREQ(joined.GetText(), L"abcd");
    EXPECT_EQ(joined.GetLength(), 4u);
    EXPECT_STREQ(first.GetText(), L"ab");
    EXPECT_STREQ(first.Concat(nullptr).GetText(), L"ab");
    EXPECT_STREQ(CSimpleWString().Concat(L"x").GetText(), L"x");
}

TEST(CSimpleWString, CopiesAreIndependent)
{
    CSimpleWString original(L"Service");
    CSimpleWString copy(original);
    CSimpleWString assigned;
    assigned = original;
    original.Assign(L"changed");
    EXPECT_STREQ(copy.GetText(), L"Service");
    EXPECT_STREQ(assigned.GetText(), L"Service");

    assigned = assigned;
    EXPECT_STREQ(assigned.GetText(), L"Service");
    assigned.Assign(assigned.GetText());
    EXPECT_STREQ(assigned.GetText(), L"Service");

    const std::wstring wide = L"\u00e9t\u00e9 \U0001F600";
    CSimpleWString nonAscii(wide.c_str());
    EXPECT_EQ(nonAscii.GetLength(), wide.size());
    EXPECT_EQ(std::wstring(nonAscii.GetText()), wide);
}

}  // namespace
