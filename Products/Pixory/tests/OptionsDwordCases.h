#pragma once
// Table-driven checks of the 32-bit values of an option group: defaults,
// exact stored bytes after a save, values after a reload, and Reset.
#include "OptionsTestRegistry.h"
#include "platform/WinTypes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace options_test {

template <class Group>
struct DwordCase {
    const wchar_t* name;
    LONG Group::*field;
    LONG loadDefault;
    std::optional<LONG> resetValue;  // none: Reset leaves the field alone
};

// A value no default uses, different for every row.
inline LONG DistinctValue(std::size_t row) { return static_cast<LONG>(1000 + 7 * row); }

template <class Group, std::size_t N>
void ExpectLoadDefaults(const Group& group, const DwordCase<Group> (&cases)[N])
{
    for (const DwordCase<Group>& row : cases)
        EXPECT_EQ(group.*row.field, row.loadDefault) << "default of " << testing::PrintToString(std::wstring(row.name));
}

template <class Group, std::size_t N>
void SetDistinctValues(Group& group, const DwordCase<Group> (&cases)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        group.*cases[i].field = DistinctValue(i);
}

template <class Group, std::size_t N>
void ExpectStoredDistinctValues(const DwordCase<Group> (&cases)[N], const wchar_t* keyPath = kProductKey)
{
    for (std::size_t i = 0; i < N; ++i) {
        StoredValue stored = OptionsTestRegistry::Read(HKEY_CURRENT_USER, keyPath, cases[i].name);
        std::wstring name = cases[i].name;
        EXPECT_TRUE(stored.present) << testing::PrintToString(name);
        EXPECT_EQ(stored.type, REG_DWORD) << testing::PrintToString(name);
        EXPECT_EQ(stored.bytes, OptionsTestRegistry::DwordBytes(static_cast<DWORD>(DistinctValue(i))))
            << testing::PrintToString(name);
    }
}

template <class Group, std::size_t N>
void ExpectDistinctValues(const Group& group, const DwordCase<Group> (&cases)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        EXPECT_EQ(group.*cases[i].field, DistinctValue(i)) << testing::PrintToString(std::wstring(cases[i].name));
}

// After SetDistinctValues and Reset.
template <class Group, std::size_t N>
void ExpectResetValues(const Group& group, const DwordCase<Group> (&cases)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        LONG expected = cases[i].resetValue ? *cases[i].resetValue : DistinctValue(i);
        EXPECT_EQ(group.*cases[i].field, expected) << "reset of " << testing::PrintToString(std::wstring(cases[i].name));
    }
}

}  // namespace options_test
