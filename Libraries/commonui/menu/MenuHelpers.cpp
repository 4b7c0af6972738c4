#include "commonui/menu/MenuHelpers.h"

#include "common/product/FeatureTable.h"
#include "framework/user/Menu.h"

namespace {

bool IsSeparator(HMENU menu, int position)
{
    return (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

} // namespace

HMENU FindMenuItemById(HMENU menu, UINT commandId, int* position)
{
    if (position)
        *position = -1;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (HMENU found = FindMenuItemById(sub, commandId, nullptr)) {
                if (position)
                    *position = i;
                return found;
            }
        } else if (GetMenuItemID(menu, i) == commandId) {
            return menu;
        }
    }
    return nullptr;
}

bool RemoveSubMenuContainingCommand(HMENU menu, UINT commandId)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (RemoveSubMenuContainingCommand(sub, commandId)) {
                DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
                return false;
            }
        } else if (GetMenuItemID(menu, i) == commandId) {
            return true;
        }
    }
    return false;
}

void RemoveRedundantMenuSeparators(HMENU menu)
{
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        if (!IsSeparator(menu, i))
            continue;
        const int count = GetMenuItemCount(menu);
        if (i == count - 1 || IsSeparator(menu, i + 1))
            RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
    }
    if (GetMenuItemCount(menu) > 0 && IsSeparator(menu, 0))
        RemoveMenu(menu, 0, MF_BYPOSITION);
}

void RemoveDisabledFeatureMenuItems(HMENU menu, const FeatureMenuEntry* entries, int count)
{
    if (!entries)
        return;
    for (int i = 0; i < count; ++i) {
        if (IsFeatureEnabled(entries[i].feature))
            continue;
        if (HMENU sub = GetSubMenu(menu, entries[i].subMenuPosition))
            DeleteMenu(sub, entries[i].commandId, MF_BYCOMMAND);
    }
}

bool IsFeatureEnabled(int feature) { return FeatureTable::IsFeatureOn(feature); }
bool IsExtraFeatureEnabled(int index) { return FeatureTable::IsExtraFeatureOn(index); }
