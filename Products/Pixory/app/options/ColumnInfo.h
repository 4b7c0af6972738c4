#pragma once
// One column of a file list's details view, and the table of them.
#include "common/containers/Table.h"
#include "platform/WinTypes.h"

struct ColumnInfo {
    // The field the column shows and the field's group.
    LONG Tag = -1;
    LONG Group = -1;
    // The default position the file list gives the column; -1 for a column
    // read from the registry.
    LONG Position = -1;
};

using ColumnInfoTable = Table<ColumnInfo>;
