#pragma once
// Option groups whose values are mostly 32-bit numbers describe them in a
// table: registry name, field, default when the value is absent, and what
// Reset sets (or that Reset leaves the field alone). The helpers load, write
// and reset a whole table in its order.
#include "app/options/OptionsValueWriter.h"
#include "common/registry/RegistryKey.h"
#include "platform/WinTypes.h"

#include <cstddef>

template <class Group>
struct DwordOption {
    const wchar_t* name;
    LONG Group::*field;
    LONG loadDefault;
    bool resets;
    LONG resetValue;
};

// Reset sets the value.
template <class Group>
constexpr DwordOption<Group> Resettable(const wchar_t* name, LONG Group::*field, LONG loadDefault, LONG resetValue)
{
    return {name, field, loadDefault, true, resetValue};
}

// Reset leaves the field as it is.
template <class Group>
constexpr DwordOption<Group> Kept(const wchar_t* name, LONG Group::*field, LONG loadDefault)
{
    return {name, field, loadDefault, false, 0};
}

// Each value read into four bytes whatever its type; absent or longer values
// take the default.
template <class Group, std::size_t N>
void LoadDwordOptions(const CRegistryKey& key, Group& group, const DwordOption<Group> (&table)[N])
{
    for (const DwordOption<Group>& option : table)
        group.*option.field = static_cast<LONG>(key.ReadDword(option.name, static_cast<DWORD>(option.loadDefault)));
}

template <class Group, std::size_t N>
void WriteDwordOptions(OptionsValueWriter& writer, const Group& group, const DwordOption<Group> (&table)[N])
{
    for (const DwordOption<Group>& option : table)
        writer.WriteInt(option.name, group.*option.field);
}

template <class Group, std::size_t N>
void ResetDwordOptions(Group& group, const DwordOption<Group> (&table)[N])
{
    for (const DwordOption<Group>& option : table) {
        if (option.resets)
            group.*option.field = option.resetValue;
    }
}
