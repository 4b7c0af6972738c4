#pragma once
// Runs a shell command for the tests that compare with outside tools and
// answers what it printed on its standard output.
#include <cstdio>
#include <string>

namespace metadata_test_support {

inline std::string RunCommand(const std::string& command)
{
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof(buffer), pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

}  // namespace metadata_test_support
