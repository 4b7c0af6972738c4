#pragma once
// The grammar of the main program's command line: a fixed, ordered list of
// forms, each searched anywhere in the line, and after them every quoted
// text taken as a path. Start-up runs it once with the program's own line
// and keeps its answer; the single-instance mailbox runs it for each line a
// second instance hands over and ignores the answer.
//
// Option words count only outside double quotes: a quoted path whose name
// holds " /kill" or " /tray" is a path and nothing else.
#include "app/cmdline/CommandLineActions.h"
#include "app/cmdline/ModeRequest.h"

#include <string>

// 1 when the line was carried out and the program should stay, 0 otherwise.
// request comes in zeroed and is filled by the Viewer forms.
int ParseCommandLine(ModeRequest& request, const std::wstring& line, CommandLineActions& actions);

// True for an image-sequence list (".xsq") or ".ddf" whatever exists; false
// for a path with "*" or "?"; otherwise whether the path is a folder.
bool IsFolderLikePath(const std::wstring& path);
