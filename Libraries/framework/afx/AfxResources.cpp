#include "framework/afx/AfxResources.h"

#include "framework/res/Resources.h"

#include <atomic>

namespace {
std::atomic<HINSTANCE> g_resourceHandle{nullptr};
}

HINSTANCE AfxGetResourceHandle() { return g_resourceHandle.load(); }

void AfxSetResourceHandle(HINSTANCE module)
{
    if (!module)
        return;
    const std::vector<HMODULE> before = ResourceSearchOrder();
    for (HMODULE registered : before)
        UnregisterResourceModule(registered);
    RegisterResourceModule(module);
    for (HMODULE registered : before) {
        if (registered != module)
            RegisterResourceModule(registered);
    }
    g_resourceHandle = module;
}
