#include "testing/BuiltModules.h"

namespace testing_support {

std::filesystem::path ProgramPlugInFolder()
{
    return PIXORY_PLUGIN_DIR;
}

std::filesystem::path TestPlugInFolder()
{
    return PIXORY_TEST_PLUGIN_DIR;
}

std::filesystem::path BuiltModulePath(const std::string& name)
{
    const std::string fileName = name + ".zpm";
    const std::filesystem::path testModule = TestPlugInFolder() / fileName;
    std::error_code error;
    if (std::filesystem::exists(testModule, error))
        return testModule;
    return ProgramPlugInFolder() / fileName;
}

}  // namespace testing_support
