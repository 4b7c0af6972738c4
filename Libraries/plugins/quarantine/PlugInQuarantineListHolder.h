#pragma once
// The process's one quarantine record: start-up sets it, the plug-in host
// and the quarantined files dialog share it, exit releases it.
#include "common/containers/SharedSingletonHolder.h"

class PlugInQuarantineList;

SharedSingletonHolder<PlugInQuarantineList>& PlugInQuarantineListHolder();
