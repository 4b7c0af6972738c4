#pragma once
// What a metadata write asks of a file, read from the host's list: for each
// kind the list carries, the new bytes; an item without bytes asks for the
// kind to be removed; kinds the list does not carry stay as the file has
// them (a decoder may not have read them, and they must not be lost).
#include "plugins/interface/MetadataInterface.h"

#include <cstdint>
#include <optional>
#include <vector>

using ByteBlock = std::vector<std::uint8_t>;

struct MetadataEdit {
    std::optional<ByteBlock> exif;      // a TIFF block
    std::optional<ByteBlock> xmp;       // one packet
    std::optional<ByteBlock> iptc;      // IPTC-IIM datasets
    std::optional<ByteBlock> icc;       // a profile
    std::optional<ByteBlock> comment;   // 8-bit text
};

// The first item of each kind; false for an unusable list.
bool ReadMetadataEdit(const MD_MetadataList* list, MetadataEdit& edit);

// The metadata found in a file, in the same form (a kind the file lacks is
// empty), and the check that a rewritten file holds what the edit asked and
// kept the rest.
bool HoldsEdit(const MetadataEdit& before, const MetadataEdit& after, const MetadataEdit& edit);
