#pragma once
// The navigator's background reduction: one for the whole program, on the
// thread "Survey Window Resize". A finished reduction leaves its result
// here and tells the navigator with WM_TIMER, id 53236; a new request or
// StopNavigatorResize stops a running one first.
#include "framework/win/WinDefs.h"
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

constexpr UINT_PTR kNavigatorResizeTimer = 53236;

// Reduces `picture` to `target` (Lanczos 3) for `notify`. False when the
// thread cannot be started.
bool StartNavigatorResize(const CDIBPtr& picture, SIZE target, HWND notify);
// Tells a running reduction to stop and waits for it without a time limit.
void StopNavigatorResize();
// The finished result, handed over once (empty afterwards).
CDIBPtr TakeNavigatorResizeResult();
