#pragma once
// Where the build puts the test plug-ins (pixory_plugin).
#include <string>

inline std::wstring TestModulePath(const char* name)
{
    const std::string path = std::string(PIXORY_PLUGIN_DIR) + "/" + name + ".zpm";
    return std::wstring(path.begin(), path.end());
}
