#pragma once
// The thread library opens once per process; every test that needs it asks
// here, so that the order the tests run in does not matter.
#include "common/threads/ThreadLib.h"

inline DWORD OpenThreadLibOnce()
{
    static const DWORD mainThread = ThreadLib::Initialize(31, 1033);
    return mainThread;
}
