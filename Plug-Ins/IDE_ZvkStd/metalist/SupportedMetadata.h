#pragma once
// The metadata kinds each format's decoder hands to the host, and those its
// encoder writes into new files.
#include "platform/Guid.h"

#include <cstdint>

// The module-owned kinds of a format code: their count in `count`, or 0
// and null for a format that carries none or that the module does not know.
void SupportedMetadataKinds(std::uint32_t formatCode, std::int32_t* count, const GUID** kinds);

// The kinds the format's encoder writes, in the same form.
void WrittenMetadataKinds(std::uint32_t formatCode, std::int32_t* count, const GUID** kinds);
