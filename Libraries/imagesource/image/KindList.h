#pragma once
// Searches the list of metadata kinds a decoder handed over in a global
// block. The count comes from the decoder, so it is held against the block's
// real size.
#include "platform/Guid.h"
#include "platform/WinTypes.h"

#include <cstdint>

bool KindListHolds(HGLOBAL list, std::uint32_t count, const GUID& kind);
