#pragma once
// The ".cdx" compact compound index file as bytes: encoding a complete set
// of tags, and decoding one with every value checked, so that a damaged or
// hostile file is answered with e4index and never read past.
//
// Layout (Visual FoxPro's compact compound index; pages of 512 bytes,
// header values little-endian, record numbers and page offsets in interior
// nodes big-endian):
//   offset 0   the tag directory's header (1024 bytes): a compact index whose
//              keys are the tag names (10 bytes, blank-padded) and whose
//              record numbers are the offsets of the tags' headers;
//   per tag    a 1024-byte header (root page, key length, options: 0x01
//              unique, 0x08 with filter, 0x20 compact, 0x40 compound; byte
//              502 descending; the key and filter expressions from byte 512),
//              then its leaf and interior pages;
//   last       the directory's own pages.
// Leaf pages hold each key as the bytes it does not share with the previous
// key of the page, less its trailing blanks, with the record number and both
// counts packed in a few bytes. Character keys lose trailing blanks; other
// keys are stored whole.
//
// Pages of a tag are updated in place as its keys change (leaves split,
// emptied nodes go to the free chain); their order in the file then no
// longer follows the layout above, which readers do not rely on.
//
// Private use of reserved bytes of the directory header, which readers of
// the format ignore:
//   16..23  the change token of the index, a new value after every change,
//           so that a reader that keeps the tags in memory knows when to
//           read them again;
//   24..31  the change log's position: pages logged since the whole file
//           was last written;
//   32..39  the generation: the token of that whole write;
//   40..423 the change log: the last 96 pages written one by one (tag
//           headers whose root moved included), slot = position % 96.
// A reader of the same generation that is at most 96 positions behind
// reads only the logged pages again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tableengine {

constexpr std::size_t kMaxKeyLength = 240;
constexpr std::size_t kCdxPageSize = 512;
constexpr std::size_t kCdxTokenOffset = 16;
constexpr std::size_t kCdxLogPositionOffset = 24;
constexpr std::size_t kCdxGenerationOffset = 32;
constexpr std::size_t kCdxLogOffset = 40;
constexpr std::size_t kCdxLogSlots = 96;

struct CdxEntry {
  std::string key;  // exactly the tag's key length
  std::uint32_t record = 0;
  bool operator==(const CdxEntry&) const = default;
};

// One node of a tag's tree: its page offset and how many entries (a leaf)
// or children (an interior node) it holds.
struct CdxNodeRef {
  std::uint32_t page = 0;
  std::uint32_t count = 0;
  bool operator==(const CdxNodeRef&) const = default;
};

// Where a tag's tree lies in the file: its header's offset and its nodes
// level by level, leaves first, the root level last. No levels: a tree that
// cannot be updated page by page (it is written whole on its next change).
struct CdxTagLayout {
  std::uint32_t header = 0;
  std::vector<std::vector<CdxNodeRef>> levels;
};

struct CdxTagImage {
  std::string name;  // upper case, at most 10 characters
  std::string expression;
  std::string filter;
  bool unique = false;
  bool descending = false;
  std::uint16_t keyLength = 0;
  // Trailing blanks are compressed only in character keys; a decoded image
  // leaves this set and its caller knows the type from the expression.
  bool characterKeys = true;
  std::vector<CdxEntry> entries;  // ascending by key, equal keys by record number
};

struct CdxImage {
  std::uint64_t changeToken = 0;
  // Decoded only (a whole-file encoding starts a generation at position 0).
  std::uint64_t generation = 0;
  std::uint64_t logPosition = 0;
  std::vector<CdxTagImage> tags;  // in the order they were made: the order of their headers in the file
  // Decoded only: where each tag's tree lies, in the order of the tags.
  std::vector<CdxTagLayout> layouts;
  // Decoded only: pages of no tree, from the chain that starts at bytes 4..7
  // of the directory header (each free page names the next at its bytes
  // 4..7). A whole-file encoding has none.
  std::vector<std::uint32_t> freePages;
};

// The layouts, when asked, are those of the tags in the encoded bytes.
std::vector<std::uint8_t> EncodeCdx(const CdxImage& image, std::vector<CdxTagLayout>* layouts = nullptr);
// r4success or e4index.
int DecodeCdx(const std::uint8_t* data, std::size_t size, CdxImage& image);

// Orders two keys of one tag: bytes, then record number.
inline bool EntryBefore(const CdxEntry& a, const CdxEntry& b) {
  const int order = a.key.compare(b.key);
  return order < 0 || (order == 0 && a.record < b.record);
}

}  // namespace tableengine
