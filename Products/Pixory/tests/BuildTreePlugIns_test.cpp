// The program started from the build tree scans the build's PlugIns folder.
// The tests' modules, some of which fail or crash on purpose, must be built
// elsewhere, and the tests must still find every module.
#include "testing/BuiltModules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::BuiltModulePath;
using testing_support::ProgramPlugInFolder;
using testing_support::TestPlugInFolder;

TEST(BuildTreePlugIns, TheProgramsFolderHoldsOnlyModulesBuiltFromPlugInsFolders)
{
    ASSERT_TRUE(fs::is_regular_file(ProgramPlugInFolder() / "IDE_ZvkStd.zpm"));
    ASSERT_TRUE(fs::is_regular_file(TestPlugInFolder() / "TD_Segv.zpm")) << "the tests' modules are built";
    for (const fs::directory_entry& entry : fs::directory_iterator(ProgramPlugInFolder())) {
        const fs::path name = entry.path().filename();
        EXPECT_TRUE(fs::is_directory(fs::path(PIXORY_PLUG_IN_SOURCES) / name.stem()))
            << name << " is not built from a folder of Plug-Ins/";
        EXPECT_FALSE(fs::exists(TestPlugInFolder() / name)) << name << " is a test module";
    }
}

TEST(BuildTreePlugIns, EachModuleIsFoundWhereTheBuildPutIt)
{
    struct Case {
        const char* name;
        fs::path folder;
    };
    const Case cases[] = {
        {"IDE_ZvkStd", ProgramPlugInFolder()},
        {"TD_Good", TestPlugInFolder()},
        {"TD_Segv", TestPlugInFolder()},
        {"TC_Component", TestPlugInFolder()},
        {"TX_Command", TestPlugInFolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = BuiltModulePath(c.name);
        EXPECT_EQ(path, c.folder / (std::string(c.name) + ".zpm"));
        EXPECT_TRUE(fs::is_regular_file(path));
    }
}

}  // namespace
