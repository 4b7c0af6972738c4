#pragma once
// What a command line asks of the Viewer besides the files themselves. The
// caller passes it in zeroed; the forms of the grammar fill it and the Viewer
// actions read it when they get the Viewer.
#include "platform/WinTypes.h"

struct ModeRequest {
    BOOL fullScreen = 0;
    BOOL slideShow = 0;
    BOOL sequenceSet = 0;
    // 0 forward, 1 reverse, 2 random; meaningful only while sequenceSet is 1.
    LONG sequenceOrder = 0;
};
