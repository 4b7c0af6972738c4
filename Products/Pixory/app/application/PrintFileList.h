#pragma once
// The files a print request from the command line names. A path with "*"
// or "?" stands for the files of its folder that match its name pattern
// (ignoring case), in name order; other paths stand for themselves.
#include <string>
#include <vector>

std::vector<std::wstring> ExpandPrintPaths(const std::vector<std::wstring>& paths);
