#pragma once
// Whether a buffer's alpha is everywhere full or everywhere zero. Only
// RGBA32 and RGB64 buffers have alpha: every other format answers false.
#include "imaging/buffer/DIBPtr.h"

bool IsFullyOpaque(const CDIBPtr& source);
bool IsFullyTransparent(const CDIBPtr& source);
