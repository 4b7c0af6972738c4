#pragma once
// The stored bytes of an item-id list of path components, as the option
// groups keep it in the registry.
#include "commonui/shell/ItemIdList.h"

#include <initializer_list>
#include <string>
#include <vector>

inline std::vector<BYTE> StoredItemIdList(std::initializer_list<std::wstring> components)
{
    LPITEMIDLIST list = MakeEmptyPidl();
    for (const std::wstring& component : components) {
        LPITEMIDLIST item = MakePidlItem(kItemPathComponent, component);
        LPITEMIDLIST longer = CombinePidls(list, item);
        ShellFree(item);
        ShellFree(list);
        list = longer;
    }
    const BYTE* bytes = reinterpret_cast<const BYTE*>(list);
    std::vector<BYTE> stored(bytes, bytes + GetPidlSize(list));
    ShellFree(list);
    return stored;
}
