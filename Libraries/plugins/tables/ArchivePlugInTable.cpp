#include "plugins/tables/ArchivePlugInTable.h"

std::vector<AM_PlugIn*>& ArchivePlugInTable()
{
    static std::vector<AM_PlugIn*> plugIns;
    return plugIns;
}
