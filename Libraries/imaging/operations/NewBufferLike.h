#pragma once
// The result buffer of a whole-buffer operation: the source's bit count,
// colour table and 16-bit grey marking at a size of the operation's choice.
#include "imaging/buffer/DIBPtr.h"
#include "platform/WinTypes.h"

// Empty without a factory or memory.
CDIBPtr NewBufferLike(const CDIBPtr& source, LONG width, LONG height);
