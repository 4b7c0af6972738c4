#pragma once
// The host's tables of module objects and format rows, and the two orders
// they are sorted by. A family table owns its module objects (the manager
// sets its owning flag); copies made for a dialog, a lookup or a save never
// do, so destroying one leaves every module alive.
#include "common/containers/STable.h"
#include "plugins/host/PlugIn.h"

// Module order: -1 when the first precedes the second, 0 when they are
// equal in it (same order word, file names equal without regard to case),
// else 1.
int ComparePlugInsForSort(PlugIn* const& first, PlugIn* const& second);

// The rows' format names (the 8 bytes at offset 48 of decoder and encoder
// rows) compared without regard to case, as -1, 0 or 1.
int CompareFormatRowsByName(const char (&first)[8], const char (&second)[8]);

// Appends the module and moves it in front of every module it precedes;
// modules equal in order keep the order they were added in.
template <class Module>
int AddInModuleOrder(Table<Module>& table, Module* module)
{
    return table.AddSorted(module, [](Module* a, Module* b) { return a->Precedes(*b); });
}
