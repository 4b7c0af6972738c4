#include "plugins/tables/PlugInTables.h"

#include <cstring>
#include <strings.h>

int ComparePlugInsForSort(PlugIn* const& first, PlugIn* const& second)
{
    if (first->Precedes(*second))
        return -1;
    return first->IsSameModule(*second) ? 0 : 1;
}

int CompareFormatRowsByName(const char (&first)[8], const char (&second)[8])
{
    // The names fill their field; a name of 8 letters has no zero.
    const int order = strncasecmp(first, second, sizeof(first));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
