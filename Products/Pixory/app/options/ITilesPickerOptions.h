#pragma once
// The field lists of the tiles, thumbnail and info-tip views, as the tiles
// picker reads and replaces them. Callers hold the group's lock.
#include "app/options/CTilesInfo.h"

class ITilesPickerOptions {
public:
    virtual ~ITilesPickerOptions() = default;

    // Each Set empties the list (freeing its entries) and takes over the
    // entries of the given table, which no longer owns them afterwards.
    virtual void SetTiles(CTilesInfoTable& table) = 0;
    virtual void SetThumbs(CTilesInfoTable& table) = 0;
    virtual void SetInfoTips(CTilesInfoTable& table) = 0;
    // Each Get frees what the given table owned and makes it a non-owning
    // copy of the list's entry pointers.
    virtual void GetTiles(CTilesInfoTable& table) = 0;
    virtual void GetThumbs(CTilesInfoTable& table) = 0;
    virtual void GetInfoTips(CTilesInfoTable& table) = 0;
};
