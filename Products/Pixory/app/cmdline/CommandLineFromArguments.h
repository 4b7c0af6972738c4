#pragma once
// The command line the grammar expects, rebuilt from the argument vector the
// system hands the program. Windows passes one line in which paths are
// double-quoted; here the shell has already split and unquoted the words.
// So every argument is quoted again except one that is, as a whole, an
// option of the grammar; an option that carries a path after its colon
// ("/createshelfcase:") gets that path quoted. Empty arguments carry nothing
// and are left out.
#include <string>
#include <vector>

struct CommandLineFromArguments {
    bool ok = false;
    std::wstring line;   // without the program path; empty for no arguments
    std::wstring error;  // why the arguments were refused, for the user
};

// arguments excludes the program path. An argument holding a double quote
// cannot be quoted for the grammar and is refused.
CommandLineFromArguments BuildCommandLine(const std::vector<std::string>& arguments);
CommandLineFromArguments BuildCommandLine(int argc, char** argv);
