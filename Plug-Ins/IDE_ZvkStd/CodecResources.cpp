#include "CodecResources.h"

#include "framework/res/ModuleResources.h"

HINSTANCE CodecResources()
{
    // In static storage of this module: destroyed, and the resources freed,
    // when the module is unloaded.
    static const ModuleResources resources(reinterpret_cast<const void*>(&CodecResources));
    return resources.Instance();
}
