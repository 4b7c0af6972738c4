#pragma once
// The filter menu as the loader builds it: categories in order, each with its
// filters in name order. The window turns it into submenus.
#include <cstdint>
#include <string>
#include <vector>

struct FilterMenuItem {
    std::uint32_t commandId = 0;
    std::wstring name;
};

struct FilterMenuCategory {
    std::wstring name;
    std::vector<FilterMenuItem> items;
};

using FilterMenu = std::vector<FilterMenuCategory>;
