#include "metadata/xmp/XmpToolkit.h"

#include "metadata/tables/XmpNamespaces.h"

#include <exempi/xmp.h>

#include <string>
#include <mutex>

namespace {

std::mutex g_lock;
bool g_started = false;

bool Register(const char* uri, const char* prefix)
{
    XmpStringPtr registered = xmp_string_new();
    const bool ok = xmp_register_namespace(uri, prefix, registered);
    // The toolkit may answer another prefix when this one is taken; it
    // answers the prefix with its colon.
    const bool same = ok && std::string(xmp_string_cstr(registered)) == std::string(prefix) + ":";
    xmp_string_free(registered);
    return same;
}

}  // namespace

bool RegisterProgramXmpNamespaces()
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_started) {
        if (!xmp_init())
            return false;
        g_started = true;
    }
    const bool own = Register(kPixoryNamespace, "pixory");
    const bool preset = Register(kPixoryPresetNamespace, "pixorymp");
    return own && preset;
}

void TerminateXmp()
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_started) {
        xmp_terminate();
        g_started = false;
    }
}
