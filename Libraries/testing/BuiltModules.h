#pragma once
// Where the build puts plug-in modules: the program's own in its PlugIns
// folder, the tests' modules (pixory_plugin TEST) in a folder of their own,
// which the program started from the build tree never scans.
#include <filesystem>
#include <string>

namespace testing_support {

// The program's plug-in folder in the build tree.
std::filesystem::path ProgramPlugInFolder();

// The folder of the tests' modules.
std::filesystem::path TestPlugInFolder();

// The built module of that name, without its suffix ("TD_Good",
// "IDE_ZvkStd"), in whichever folder the build put it. A module built in
// neither gets a path in the program's folder, so that the test using it
// fails on the missing file.
std::filesystem::path BuiltModulePath(const std::string& name);

}  // namespace testing_support
