#pragma once
// The one walk of the lookups over format rows: modules in table order,
// each module's rows in order.
#include "common/containers/Table.h"

#include <cstddef>

// The first enabled module with its information whose decoder-layout row
// `matches`; its row index in *row. Null when none matches.
template <class Module, class Match>
Module* FindFormatRow(const Table<Module>& modules, Match matches, int* row)
{
    for (int i = 0; i < modules.GetCount(); ++i) {
        Module* module = modules.GetAt(i);
        if (!module->IsEnabled() || !module->Info())
            continue;
        const auto& rows = module->Rows();
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (matches(rows[r]->row)) {
                if (row)
                    *row = static_cast<int>(r);
                return module;
            }
    }
    return nullptr;
}
