#pragma once
// Keeps the keyboard shortcuts of category commands with their categories.
// The category tree numbers its menu commands from 8000 in menu order, so
// adding, removing or moving a category renumbers them; the updater saves
// each category shortcut by category identifier and rewrites the window's
// accelerator table whenever the menu is renumbered. Shortcuts on commands
// outside 8000 to 9500 are never touched.
//
// The Manage window and the Viewer each make one for their category tree.
// Until the category pane exists they have no tree control, and then every
// operation does nothing. Main thread only.
#include "framework/user/Accelerators.h"

#include <map>
#include <unordered_map>

// Command number to the category identifier of its menu entry.
using CategoryCommandMap = std::unordered_map<UINT, DWORD>;

// The category tree control's part in it.
class CategoryMenuSource {
public:
    virtual ~CategoryMenuSource() = default;
    virtual void RebuildTree() = 0;
    // Fills the map from the tree's current category menu, numbering from
    // the first command.
    virtual void BuildCommandMap(CategoryCommandMap& commands, UINT firstCommand) = 0;
};

// The window whose accelerator table holds the shortcuts.
class AcceleratorOwner {
public:
    virtual ~AcceleratorOwner() = default;
    // Null when the window has none.
    virtual HACCEL GetAcceleratorTable() = 0;
    // Takes the table, destroys the old one and refreshes the menus and the
    // command customisation.
    virtual void ReplaceAcceleratorTable(HACCEL table) = 0;
};

constexpr UINT kFirstCategoryCommand = 8000;
constexpr UINT kLastCategoryCommand = 9500;

class CCategoryAccelUpdater {
public:
    CCategoryAccelUpdater(CategoryMenuSource* tree, AcceleratorOwner* owner) : m_tree(tree), m_owner(owner) {}
    virtual ~CCategoryAccelUpdater() = default;

    // Rebuilds the tree and applies its new numbering.
    virtual void Refresh();
    // The same from the catalogue's own category tree; there is none yet,
    // so it does nothing.
    virtual void RefreshFromCatalogue();
    // Saves the category shortcuts of the window's table under the
    // categories their commands now stand for.
    virtual void Capture();
    // Rewrites the window's table for the numbering of `commands`; the first
    // call captures the table as it stands.
    virtual void Apply(const CategoryCommandMap& commands);

private:
    CategoryMenuSource* m_tree;
    AcceleratorOwner* m_owner;
    // Ordered, so that rewritten tables list the category shortcuts the
    // same way every time.
    std::map<DWORD, ACCEL> m_saved;
    bool m_captured = false;
};
