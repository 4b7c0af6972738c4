#pragma once
// Where the build puts the test plug-ins (pixory_plugin TEST).
#include "testing/BuiltModules.h"

#include <string>

inline std::wstring TestModulePath(const char* name)
{
    return testing_support::BuiltModulePath(name).wstring();
}
