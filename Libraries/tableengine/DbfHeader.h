#pragma once
// The ".dbf" header: the 32-byte table header, one 32-byte descriptor per
// field, the terminator and the 263-byte back-link area of the Visual FoxPro
// layout. Parsing checks every value against the file, so a hostile header is
// refused with e4data and never read past.
//
// Bytes of the table header this engine uses beyond the standard ones (all
// in the reserved area that other readers skip):
//   16..23  change token: a new value after every change of a record, so that
//           a context that buffers reads sees another's writes;
//   24      write-in-progress mark of a change that touches several files.
// Per field descriptor: byte 18 carries private flag bits (below) beside the
// standard ones, bytes 24..31 the 64-bit auto-increment counter of a "B"
// field.
#include "tableengine/FieldInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tableengine {

constexpr std::size_t kTableHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kBacklinkSize = 263;
constexpr std::size_t kMaxFields = 255;
constexpr std::size_t kMaxFieldNameLength = 10;
constexpr std::uint8_t kVisualFoxProVersion = 0x30;
constexpr std::uint8_t kCodePageMark = 127;
constexpr std::uint8_t kTableHasMemo = 0x02;
constexpr std::uint8_t kTableHasIndex = 0x01;  // a production ".cdx" belongs to the table

// Standard field flags.
constexpr std::uint8_t kFieldSystem = 0x01;
constexpr std::uint8_t kFieldBinary = 0x04;
// Private field flags: auto-increment on "B" with the 64-bit counter,
// auto-timestamp, and milliseconds (a "T" field reported as "7").
constexpr std::uint8_t kFieldAutoIncrement = 0x10;
constexpr std::uint8_t kFieldAutoTimestamp = 0x20;
constexpr std::uint8_t kFieldMilliseconds = 0x40;

constexpr std::size_t kChangeTokenOffset = 16;
constexpr std::size_t kWriteMarkOffset = 24;

struct FieldLayout {
  std::string name;          // as stored, upper case
  char type = 'C';           // the type reported to callers ("7" for a "T" with milliseconds, "X" for a binary "M")
  char storedType = 'C';     // the type byte of the file
  std::uint32_t offset = 0;  // from the start of the record, after the deleted mark
  std::uint32_t width = 0;
  std::uint8_t decimals = 0;
  std::uint8_t flags = 0;
  std::uint64_t nextId = 0;  // auto-increment counter ("B" with kFieldAutoIncrement)
  std::size_t descriptor = 0;  // index of the descriptor in the header

  bool IsSystem() const { return (flags & kFieldSystem) != 0; }
  bool IsMemo() const { return storedType == 'M' || storedType == 'G' || storedType == 'P'; }
  bool AutoIncrement() const { return (flags & kFieldAutoIncrement) != 0 && storedType == 'B'; }
  bool AutoTimestamp() const { return (flags & kFieldAutoTimestamp) != 0 && storedType == 'T'; }
};

// Names of fields, tags, aliases and calculations ignore case: their ASCII
// upper case.
std::string UpperName(std::string_view text);

struct DbfHeader {
  std::uint8_t version = kVisualFoxProVersion;
  std::uint8_t updated[3] = {0, 1, 1};  // year - 1900 (mod 100 in old files), month, day
  std::uint32_t recordCount = 0;
  std::uint16_t headerLength = 0;
  std::uint16_t recordLength = 0;
  std::uint8_t tableFlags = 0;
  std::uint8_t codePage = kCodePageMark;
  std::uint64_t changeToken = 0;
  std::uint8_t writeMark = 0;
  std::vector<FieldLayout> fields;  // every field, system fields included

  bool IsVisualFoxPro() const { return version >= 0x30 && version <= 0x32; }
  bool HasMemo() const;
  // The number of the descriptor of a field, or -1.
  int FindField(const std::string& name) const;
};

// Reads a header from the first bytes of a file of fileSize bytes; data holds
// at least the header's own length when the file is that long. r4success or
// e4data.
int ParseDbfHeader(const std::uint8_t* data, std::size_t size, std::uint64_t fileSize,
                   DbfHeader& header);

// The header length a parse needs to see at most: the caller reads this many
// bytes (or the whole file when shorter) before calling ParseDbfHeader.
std::size_t HeaderBytesToRead(const std::uint8_t* first32, std::size_t size);

// Builds the header of a new table from a definition list: checks names,
// types and widths, adds "_NullFlags", lays out the record. r4success,
// e4fieldName, e4fieldType or e4structure.
int BuildDbfHeader(const Field4InfoList& fields, DbfHeader& header);

// The complete header bytes (header, descriptors, terminator, back-link).
std::vector<std::uint8_t> EncodeDbfHeader(const DbfHeader& header);

// The first 32 bytes plus every descriptor, without the back-link: what a
// change of the count, the counters or the marks rewrites.
std::vector<std::uint8_t> EncodeDbfHeaderPrefix(const DbfHeader& header);

// The definition list of a header as a caller sees it (system fields left
// out, "7" and "X" reported by their own letters, wide "C" widths whole).
Field4InfoList DescribeFields(const DbfHeader& header);

// Stamps today's date into the header's last-update bytes.
void StampUpdateDate(DbfHeader& header);

}  // namespace tableengine
