#include "plugins/host/PlugInHostContext.h"

PlugInHostContext& HostContext()
{
    static PlugInHostContext context;
    return context;
}
