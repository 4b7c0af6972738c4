#pragma once
// Reads the items of the host's metadata list that came with a page to
// write; the item bytes are the host's and are treated as untrusted.
#include "plugins/interface/MetadataInterface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The blocks a writer may put into a file, each empty when the page has
// none. Read before a library's error jump is armed, so that nothing the
// jump skips owns memory.
struct PageMetadata {
    std::vector<std::uint8_t> exif;      // a TIFF block
    std::string xmp;                     // one UTF-8 packet
    std::vector<std::uint8_t> icc;       // a profile
    std::string comment;                 // 8-bit text
    std::vector<std::uint8_t> photoshopResources;   // the IPTC datasets with their digest, for JPEG's APP13
};

// The first item of each kind in the list; empty blocks for a null or
// unusable list.
PageMetadata ReadPageMetadata(const MD_MetadataList* list);

// The bytes of the list's first item of the kind (empty for an item without
// bytes); none when the list has no such item or the item is unusable. The
// list must be usable (its size and functions checked by the caller).
std::optional<std::vector<std::uint8_t>> FindItemBytes(const MD_MetadataList* list, const GUID& kind);
