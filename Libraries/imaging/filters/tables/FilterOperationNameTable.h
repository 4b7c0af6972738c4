#pragma once
// Names of the filter-dialog operations of Edit mode's undo history, with the
// filter id of the special-effect page that shows each one (0 when the name
// has a page of its own or none).
#include <array>
#include <cstdint>
#include <string>

struct FilterOperationName
{
    const wchar_t* name;
    std::int32_t firstFlag;   // 0 only for the two selection rows
    std::int32_t secondFlag;  // 0 filters, 2 drawing tools, 1 selections
    std::int32_t effectFilterId;
};

constexpr int kFilterOperationNameCount = 81;

extern const std::array<FilterOperationName, kFilterOperationNameCount> FilterOperationNameTable;

// The first row named exactly `name` (case-sensitive), or null.
const FilterOperationName* FindFilterOperationName(std::wstring name);
