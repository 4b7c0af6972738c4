#pragma once
// The progress callback of every imaging operation: called with (context,
// rows or steps done, total); answers non-zero to go on, zero to cancel.
// A cancelled operation returns an empty handle and leaves its source as
// it was.
#include "platform/WinTypes.h"

using ImagingProgressCallback = INT (*)(void* context, DWORD done, DWORD total);
