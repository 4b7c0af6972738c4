#pragma once
// One entry of the properties pane's layout: a section title, or a metadata
// field given by its tag and group.
#include "platform/WinTypes.h"

#include <string>

struct CCustomPropertyData {
    LONG IsTitle = 0;
    LONG IsCollapsed = 0;
    std::wstring Title;
    LONG Tag = -1;
    LONG Group = -1;
};
