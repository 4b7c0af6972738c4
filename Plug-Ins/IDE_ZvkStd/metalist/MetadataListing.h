#pragma once
// Hands the blocks a decoder kept for a page to the host's metadata list,
// each under its kind's GUID.
#include "decoder/EmbeddedData.h"
#include "plugins/interface/MetadataInterface.h"
#include "platform/WinTypes.h"

#include <cstdint>

// Adds the first block of each wanted kind (every kind when kindCount is 0)
// to the list; the host's Add replaces items of one kind, so a later block
// of a kind would only displace the first. 0; -3 for a list or kind array
// that cannot be used; -1 when the host refuses an item.
std::int32_t ListEmbeddedMetadata(const EmbeddedData& data, std::int32_t kindCount, const GUID* kinds,
                                  MD_MetadataList* list);

// The GUIDs of the kinds the page carries, one each, in a movable global
// block that the caller frees; null (count 0) when it carries none or the
// block cannot be had.
HGLOBAL EmbeddedKindList(const EmbeddedData& data, std::uint32_t* count);
