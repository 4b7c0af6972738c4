#pragma once
// The module's own dialogs and texts (res/IDE_ZvkStd.rc, embedded in the
// module file). Loaded when first needed, so that a host that never shows
// an options dialog never reads them; released when the module is unloaded.
#include "framework/win/WinDefs.h"

// The module's handle for resource lookups, or null when the module file
// carries no usable resources.
HINSTANCE CodecResources();
