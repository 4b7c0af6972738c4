#pragma once
// Reads the items of the host's metadata list that came with a page to
// write; the item bytes are the host's and are treated as untrusted.
#include "plugins/interface/MetadataInterface.h"

#include <cstdint>
#include <vector>

// The bytes of the list's first item of the kind, copied; false when the
// list is null or unusable or holds no such item with bytes.
bool FindPageMetadata(const MD_MetadataList* list, const GUID& kind, std::vector<std::uint8_t>* bytes);
