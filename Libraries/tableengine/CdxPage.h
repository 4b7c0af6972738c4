#pragma once
// One 512-byte node of a ".cdx" tree as bytes: a leaf of packed keys or an
// interior node of (highest key, record, child page) items. Both the whole
// file writer and the page-by-page updates of a tag write nodes through
// these, so a node reads the same whichever wrote it.
#include "tableengine/CdxFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tableengine {

constexpr std::uint32_t kCdxNoPage = 0xFFFFFFFFu;
constexpr std::uint16_t kCdxAttributeRoot = 1;
constexpr std::uint16_t kCdxAttributeLeaf = 2;

// How a leaf packs record number, duplicate count and trailing count.
struct CdxLeafPacking {
  unsigned countBits = 0;   // bits of each count
  unsigned recordBits = 0;  // the rest of the entry
  unsigned entryBytes = 0;
};

CdxLeafPacking CdxPackingFor(std::size_t keyLength, std::uint32_t maxRecord);

// Writes as many of the entries as fit into a leaf (attribute: leaf, no
// links); returns how many. The page must hold kCdxPageSize bytes.
std::size_t CdxWriteLeaf(const CdxEntry* entries, std::size_t count, std::size_t keyLength, bool character,
                         const CdxLeafPacking& packing, std::uint8_t* page);
// A leaf packed for its own highest record number.
std::size_t CdxWriteLeaf(const CdxEntry* entries, std::size_t count, std::size_t keyLength, bool character,
                         std::uint8_t* page);

// Children per interior node.
std::size_t CdxInteriorCapacity(std::size_t keyLength);
// Writes an interior node: for each child its highest entry and its page.
void CdxWriteInterior(const CdxEntry* const* lastEntries, const std::uint32_t* children, std::size_t count,
                      std::size_t keyLength, std::uint8_t* page);

// Appends a leaf's entries, every packed value checked; false for a page
// that is not a sound leaf.
bool CdxReadLeaf(const std::uint8_t* page, std::size_t keyLength, std::vector<CdxEntry>& entries);
// The child pages of an interior node; false for a page that is not one.
bool CdxReadInterior(const std::uint8_t* page, std::size_t keyLength, std::vector<std::uint32_t>& children);

// Sets the root bit and the left and right neighbours of a node.
void CdxSetLinks(std::uint8_t* page, bool root, std::uint32_t left, std::uint32_t right);

}  // namespace tableengine
