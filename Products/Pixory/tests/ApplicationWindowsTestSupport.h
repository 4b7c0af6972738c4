#pragma once
// The off-screen application and the language module for tests of the
// start-up windows, made once per test process.
#include "framework/afx/AfxResources.h"
#include "framework/res/Resources.h"
#include "framework/tests/TestSupport.h"
#include "ThreadLibOnce.h"

inline bool UseLanguageModule()
{
    TestApplication();
    if (OpenThreadLibOnce() == 0)
        return false;
    static const HMODULE module = [] {
        HMODULE loaded = LoadResourceModule(PIXORY_LANGUAGE_MODULE);
        if (loaded)
            AfxSetResourceHandle(loaded);
        return loaded;
    }();
    return module != nullptr;
}
