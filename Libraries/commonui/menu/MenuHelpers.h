#pragma once
// Trimming and searching menus.
#include "framework/win/WinDefs.h"

// A row of the table RemoveDisabledFeatureMenuItems takes.
struct FeatureMenuEntry {
    int feature;         // index in the feature table
    int subMenuPosition; // position of the sub-menu in the menu
    UINT commandId;
};

// The menu (this one or a sub-menu at any depth, searched in order, depth
// first) that holds the command as a direct item, or null. `position`
// (when given) is -1 first and, when the command lies below `menu`,
// receives the position in `menu` of the item whose tree holds it.
HMENU FindMenuItemById(HMENU menu, UINT commandId, int* position);
// Removes every innermost sub-menu that holds the command from its
// parent; true only when `menu` holds the command itself.
bool RemoveSubMenuContainingCommand(HMENU menu, UINT commandId);
// Removes separators that end the menu, follow another separator or end
// up first.
void RemoveRedundantMenuSeparators(HMENU menu);
// Removes each entry's command from the sub-menu at its position when its
// feature is off.
void RemoveDisabledFeatureMenuItems(HMENU menu, const FeatureMenuEntry* entries, int count);
bool IsFeatureEnabled(int feature);
bool IsExtraFeatureEnabled(int index);
