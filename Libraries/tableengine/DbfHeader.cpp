#include "tableengine/DbfHeader.h"

#include "tableengine/ByteOrder.h"
#include "tableengine/EngineCodes.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace tableengine {
namespace {

constexpr std::uint8_t kTerminator = 0x0D;
constexpr const char* kNullFlagsName = "_NullFlags";

}  // namespace

std::string UpperName(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

namespace {

bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxFieldNameLength) return false;
  if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// Width of a stored field of a fixed-width type, 0 for types whose width the
// definition gives.
std::uint32_t FixedWidth(char storedType) {
  switch (storedType) {
    case 'I': return 4;
    case 'B': case 'D': case 'T': case 'Y': return 8;
    case 'M': return 4;
    case 'L': return 1;
    default: return 0;
  }
}

// The stored field of one definition; false for a type or width this engine
// does not create.
bool LayoutOf(const Field4Info& info, FieldLayout& field) {
  const char type = static_cast<char>(std::toupper(static_cast<unsigned char>(info.type)));
  field.name = UpperName(info.name);
  field.type = type;
  field.storedType = type;
  field.decimals = 0;
  field.flags = 0;
  switch (type) {
    case 'C':
      if (info.width < 1 || info.width > 65500) return false;
      field.width = static_cast<std::uint32_t>(info.width);
      break;
    case 'N': case 'F':
      if (info.width < 1 || info.width > 20 || info.decimals < 0 || info.decimals >= info.width) return false;
      field.width = static_cast<std::uint32_t>(info.width);
      field.decimals = static_cast<std::uint8_t>(info.decimals);
      break;
    case 'B':
      if (info.decimals < 0 || info.decimals > 18) return false;
      field.width = 8;
      field.decimals = static_cast<std::uint8_t>(info.decimals);
      if (info.attribute == kAttributeAutoIncrement) {
        field.flags |= kFieldAutoIncrement;
        field.nextId = 1;
      }
      break;
    case '7': case 'T':
      field.storedType = 'T';
      field.width = 8;
      if (type == '7') field.flags |= kFieldMilliseconds;
      if (info.attribute == kAttributeAutoTimestamp) field.flags |= kFieldAutoTimestamp;
      break;
    case 'X':
      field.storedType = 'M';
      field.width = 4;
      field.flags |= kFieldBinary;
      break;
    case 'M':
      field.width = 4;
      if (info.attribute == kAttributeBinary) {
        field.flags |= kFieldBinary;
        field.type = 'X';
      }
      break;
    case 'I': case 'D': case 'L': case 'Y':
      field.width = FixedWidth(type);
      break;
    default:
      return false;
  }
  return true;
}

bool KnownVersion(std::uint8_t version) {
  switch (version) {
    case 0x02: case 0x03: case 0x30: case 0x31: case 0x32: case 0x43: case 0x63:
    case 0x83: case 0x8B: case 0xCB: case 0xF5: case 0xFB:
      return true;
    default:
      return false;
  }
}

// Fills the reported type of a stored field and checks its width.
bool ReadFieldType(FieldLayout& field, bool visualFoxPro) {
  field.type = field.storedType;
  const std::uint32_t fixed = FixedWidth(field.storedType);
  switch (field.storedType) {
    case 'T':
      if (field.flags & kFieldMilliseconds) field.type = '7';
      return field.width == 8;
    case 'M': case 'G': case 'P':
      // Memo block numbers are 4 binary bytes in Visual FoxPro tables and
      // 10 digits in the older ones.
      if (field.storedType == 'M' && (field.flags & kFieldBinary)) field.type = 'X';
      return field.width == 4 || field.width == 10;
    case 'B':
      return !visualFoxPro || field.width == 8;
    case 'I': case 'D': case 'Y': case 'L':
      return field.width == fixed;
    default:
      return field.width >= 1;
  }
}

}  // namespace

bool DbfHeader::HasMemo() const {
  return std::any_of(fields.begin(), fields.end(), [](const FieldLayout& f) { return f.IsMemo(); });
}

int DbfHeader::FindField(const std::string& name) const {
  std::string wanted = UpperName(name);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == wanted) return static_cast<int>(i);
  }
  return -1;
}

std::size_t HeaderBytesToRead(const std::uint8_t* first32, std::size_t size) {
  if (size < kTableHeaderSize) return kTableHeaderSize;
  return std::max<std::size_t>(kTableHeaderSize, LoadLittle<std::uint16_t>(first32 + 8));
}

int ParseDbfHeader(const std::uint8_t* data, std::size_t size, std::uint64_t fileSize,
                   DbfHeader& header) {
  header = DbfHeader{};
  if (size < kTableHeaderSize || fileSize < kTableHeaderSize) return e4data;
  header.version = data[0];
  if (!KnownVersion(header.version)) return e4data;
  std::copy(data + 1, data + 4, header.updated);
  header.recordCount = LoadLittle<std::uint32_t>(data + 4);
  header.headerLength = LoadLittle<std::uint16_t>(data + 8);
  header.recordLength = LoadLittle<std::uint16_t>(data + 10);
  header.changeToken = LoadLittle<std::uint64_t>(data + kChangeTokenOffset);
  header.writeMark = data[kWriteMarkOffset];
  header.tableFlags = data[28];
  header.codePage = data[29];
  if (header.headerLength < kTableHeaderSize + 1 || header.headerLength > size ||
      header.headerLength > fileSize || header.recordLength < 1) {
    return e4data;
  }
  const bool vfp = header.IsVisualFoxPro();
  std::uint32_t offset = 1;
  std::size_t position = kTableHeaderSize;
  for (;;) {
    if (position >= header.headerLength) return e4data;  // no terminator
    if (data[position] == kTerminator) break;
    if (position + kDescriptorSize > header.headerLength) return e4data;
    const std::uint8_t* d = data + position;
    FieldLayout field;
    std::size_t length = 0;
    while (length < 11 && d[length] != 0) ++length;
    field.name = UpperName(std::string(reinterpret_cast<const char*>(d), length));
    field.storedType = static_cast<char>(d[11]);
    field.width = d[16];
    field.decimals = d[17];
    field.flags = vfp ? d[18] : 0;
    if (field.storedType == 'C' && (vfp || field.decimals != 0)) {
      // Widths above 255 keep their high byte in the decimals byte.
      field.width |= static_cast<std::uint32_t>(field.decimals) << 8;
      field.decimals = 0;
    }
    field.nextId = LoadLittle<std::uint64_t>(d + 24);
    field.descriptor = header.fields.size();
    if (field.name.empty() || !ReadFieldType(field, vfp)) return e4data;
    field.offset = offset;
    offset += field.width;
    if (offset > header.recordLength) return e4data;
    header.fields.push_back(field);
    position += kDescriptorSize;
  }
  if (header.fields.empty() || offset != header.recordLength) return e4data;
  // Visual FoxPro headers end with the back-link area; a shorter header
  // would put the first record inside the descriptors.
  if (vfp && header.headerLength < position + 1 + kBacklinkSize) return e4data;
  return r4success;
}

int BuildDbfHeader(const Field4InfoList& fields, DbfHeader& header) {
  header = DbfHeader{};
  if (fields.empty()) return e4structure;
  if (fields.size() > kMaxFields - 1) return e4structure;  // "_NullFlags" takes one place
  std::uint32_t offset = 1;
  for (const Field4Info& info : fields) {
    if (!ValidName(info.name)) return e4fieldName;
    FieldLayout field;
    if (!LayoutOf(info, field)) return e4fieldType;
    if (header.FindField(field.name) >= 0) return e4fieldName;
    field.offset = offset;
    field.descriptor = header.fields.size();
    offset += field.width;
    header.fields.push_back(field);
  }
  FieldLayout nulls;
  nulls.name = kNullFlagsName;
  nulls.type = nulls.storedType = '0';
  nulls.width = 1;
  nulls.flags = kFieldSystem | kFieldBinary;
  nulls.offset = offset;
  nulls.descriptor = header.fields.size();
  offset += 1;
  header.fields.push_back(nulls);
  if (offset > 65500) return e4structure;
  header.recordLength = static_cast<std::uint16_t>(offset);
  header.headerLength = static_cast<std::uint16_t>(kTableHeaderSize + kDescriptorSize * header.fields.size() +
                                                   1 + kBacklinkSize);
  if (header.HasMemo()) header.tableFlags |= kTableHasMemo;
  StampUpdateDate(header);
  return r4success;
}

std::vector<std::uint8_t> EncodeDbfHeaderPrefix(const DbfHeader& header) {
  std::vector<std::uint8_t> bytes(kTableHeaderSize + kDescriptorSize * header.fields.size(), 0);
  bytes[0] = header.version;
  std::copy(header.updated, header.updated + 3, bytes.begin() + 1);
  StoreLittle(&bytes[4], header.recordCount);
  StoreLittle(&bytes[8], header.headerLength);
  StoreLittle(&bytes[10], header.recordLength);
  StoreLittle(&bytes[kChangeTokenOffset], header.changeToken);
  bytes[kWriteMarkOffset] = header.writeMark;
  bytes[28] = header.tableFlags;
  bytes[29] = header.codePage;
  for (const FieldLayout& field : header.fields) {
    std::uint8_t* d = &bytes[kTableHeaderSize + kDescriptorSize * field.descriptor];
    std::copy_n(field.name.begin(), std::min<std::size_t>(field.name.size(), 10), d);
    d[11] = static_cast<std::uint8_t>(field.storedType);
    StoreLittle(d + 12, field.offset);
    d[16] = static_cast<std::uint8_t>(field.width & 0xFF);
    d[17] = field.storedType == 'C' ? static_cast<std::uint8_t>(field.width >> 8) : field.decimals;
    d[18] = field.flags;
    StoreLittle(d + 24, field.nextId);
  }
  return bytes;
}

std::vector<std::uint8_t> EncodeDbfHeader(const DbfHeader& header) {
  std::vector<std::uint8_t> bytes = EncodeDbfHeaderPrefix(header);
  bytes.push_back(kTerminator);
  bytes.resize(header.headerLength, 0);
  return bytes;
}

Field4InfoList DescribeFields(const DbfHeader& header) {
  Field4InfoList list;
  for (const FieldLayout& field : header.fields) {
    if (field.IsSystem()) continue;
    Field4Info info;
    info.name = field.name;
    info.type = field.type;
    info.width = field.type == 'X' ? 0 : static_cast<int>(field.width);
    info.decimals = field.decimals;
    if (field.AutoIncrement()) info.attribute = kAttributeAutoIncrement;
    else if (field.AutoTimestamp()) info.attribute = kAttributeAutoTimestamp;
    list.push_back(info);
  }
  return list;
}

void StampUpdateDate(DbfHeader& header) {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  header.updated[0] = static_cast<std::uint8_t>(parts.tm_year % 100);
  header.updated[1] = static_cast<std::uint8_t>(parts.tm_mon + 1);
  header.updated[2] = static_cast<std::uint8_t>(parts.tm_mday);
}

}  // namespace tableengine
