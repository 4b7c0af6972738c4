// A component library offering two interfaces. The interface object counts
// how often it was given back. Built with TEST_BROKEN it reports a table it
// has damaged and throws when asked for an interface.
#include "plugins/components/ComponentInterfaces.h"
#include "plugins/interface/PlugInCommon.h"

#include <stdexcept>

namespace {

constexpr GUID kFirst = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr GUID kSecond = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 9}};

struct TestInterface {
    int frees = 0;
    int reports = 0;
};
TestInterface g_interface;

}  // namespace

PIXORY_PLUGIN_EXPORT void GetAllComponentInterfaceGUIDs(GuidTable* table)
{
    ++g_interface.reports;
#ifdef TEST_BROKEN
    // Claims more identifiers than its array holds, without adding any.
    reinterpret_cast<int*>(table)[4] = 1000;
#else
    table->Add(new GUID(kFirst));
    table->Add(new GUID(kSecond));
#endif
}

PIXORY_PLUGIN_EXPORT void* QueryComponentInterface(const GUID& id)
{
#ifdef TEST_BROKEN
    throw std::runtime_error("no interfaces today");
#endif
    return (id == kFirst || id == kSecond) ? &g_interface : nullptr;
}

PIXORY_PLUGIN_EXPORT void FreeComponentInterface(void* iface)
{
    if (iface == &g_interface)
        ++g_interface.frees;
}
