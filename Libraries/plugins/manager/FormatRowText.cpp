#include "plugins/manager/FormatRowText.h"

#include <strings.h>

std::vector<std::string> ExtensionList(const char* list)
{
    std::vector<std::string> names;
    for (const char* name = list; name && *name; name += std::strlen(name) + 1)
        names.emplace_back(name);
    return names;
}

bool ExtensionListHas(const char* list, const std::string& extension)
{
    if (extension.empty())
        return false;
    for (const char* name = list; name && *name; name += std::strlen(name) + 1)
        if (strcasecmp(name, extension.c_str()) == 0)
            return true;
    return false;
}

bool IsLayeredRow(const IEP_FormatInfoS& row)
{
    return strncasecmp(row.formatName, "ZVKC", sizeof(row.formatName)) == 0;
}
