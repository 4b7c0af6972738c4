#include "imaging/filters/tables/FilterCategoryTable.h"

namespace {

const FilterCategory* FindCategory(const std::wstring& name)
{
    for (int row = 0; row < kFilterCategoryCount; ++row)
        if (name == FilterCategoryTable[row].name)
            return &FilterCategoryTable[row];
    return nullptr;
}

} // namespace

std::int32_t FindFilterCategoryId(std::wstring name)
{
    const FilterCategory* category = FindCategory(name);
    return category ? category->id : 0;
}

std::int32_t FindFilterCategoryFlag(std::wstring name)
{
    const FilterCategory* category = FindCategory(name);
    return category ? category->remembersTab : 0;
}
