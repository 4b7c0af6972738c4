#include "plugins/quarantine/PlugInQuarantineListHolder.h"

#include "plugins/quarantine/PlugInQuarantineList.h"

SharedSingletonHolder<PlugInQuarantineList>& PlugInQuarantineListHolder()
{
    static SharedSingletonHolder<PlugInQuarantineList> holder;
    return holder;
}
