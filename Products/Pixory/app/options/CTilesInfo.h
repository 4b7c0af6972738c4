#pragma once
// One field of the tiles, thumbnail or info-tip view of a file list, and the
// table of them. A list's total is the sum of its entries' Counts.
#include "common/containers/Table.h"
#include "platform/WinTypes.h"

struct CTilesInfo {
    LONG Tag = 0;
    LONG Group = 0;
    LONG Count = 1;
};

using CTilesInfoTable = Table<CTilesInfo>;
