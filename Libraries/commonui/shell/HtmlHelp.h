#pragma once
// Help pages. A help file "Name.chm" stands for the folder "Name" beside it
// holding the program's local HTML pages: "index.html" for the contents
// and "<topic number>.html" for a topic. Without the pages nothing opens.
#include "framework/win/WinDefs.h"

#include <string>

constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
constexpr UINT HH_DISPLAY_TOC = 0x0001;
constexpr UINT HH_HELP_CONTEXT = 0x000F;

// Opens the page in the desktop's browser; `owner` when a page was opened,
// else null.
HWND HtmlHelpW(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data);

namespace zvk {
// The local page for the call, empty when there is none.
std::wstring HelpPageFor(LPCWSTR file, UINT command, DWORD_PTR data);
} // namespace zvk
