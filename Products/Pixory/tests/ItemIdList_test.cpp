#include "app/options/ItemIdList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

TEST(ItemIdList, ComponentsAreSizePrefixedUtf16ItemsEndedByAZeroItem)
{
    EXPECT_EQ(item_id_list::FromComponents({L"ab", L"::{20D04FE0}"}).size(), 2u + 4 + 2 + 24 + 2);
    const Bytes list = item_id_list::FromComponents({L"ab", L"c"});
    EXPECT_EQ(list, (Bytes{6, 0, 'a', 0, 'b', 0, 4, 0, 'c', 0, 0, 0}));
    EXPECT_EQ(item_id_list::FromComponents({}), (Bytes{0, 0}));
    auto components = item_id_list::Components(list);
    ASSERT_TRUE(components.has_value());
    EXPECT_EQ(*components, (std::vector<std::wstring>{L"ab", L"c"}));
}

TEST(ItemIdList, OnlyAWholeListOfExactlyItsOwnLengthIsValid)
{
    struct Case {
        const char* label;
        Bytes bytes;
        std::size_t expected;
    };
    const Case cases[] = {
        {"empty list", {0, 0}, 2},
        {"one item", {4, 0, 'c', 0, 0, 0}, 6},
        {"nothing", {}, 0},
        {"one byte", {0}, 0},
        {"no terminator", {4, 0, 'c', 0}, 0},
        {"item past the end", {9, 0, 'c', 0, 0, 0}, 0},
        {"item count below two", {1, 0, 0, 0}, 0},
        {"bytes after the terminator", {4, 0, 'c', 0, 0, 0, 7}, 0},
        {"half a terminator", {4, 0, 'c', 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(item_id_list::ValidatedSize(c.bytes.data(), c.bytes.size()), c.expected);
        EXPECT_EQ(item_id_list::Components(c.bytes).has_value(), c.expected != 0);
    }
    EXPECT_EQ(item_id_list::ValidatedSize(nullptr, 4), 0u);
}

}  // namespace
