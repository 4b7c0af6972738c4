#pragma once
// The constant tables that keep the program's own fields, IPTC datasets and
// EXIF tags in step with a file's XMP packet. Each property is named by its
// prefixed name and by the URI of its namespace (XmpNamespaces.h); a second
// property that is absent has a null name.
//
// The keyed tables are sorted by their keys when the program is compiled, so
// they are never written at run time and any thread may search them.
#include "platform/WinTypes.h"

#include <cstdint>
#include <span>

struct OwnFieldXmpMapping
{
    std::uint32_t fieldNumber;
    const char* firstNamespace;
    const char* firstName;
    const char* secondNamespace;
    const char* secondName;
    std::uint32_t flags[2];
};

struct IptcXmpMapping
{
    std::uint16_t record;
    std::uint16_t dataset;
    std::uint32_t valueKind;      // 4 for the date datasets, 1 for 2:10, else 0
    std::uint32_t isRecord2;
    std::uint32_t isContactInfoPart;
    const char* xmpNamespace;
    const char* name;
    BOOL isArray;
    BOOL isLanguageAlternative;
};

struct ContactInfoParentMapping
{
    std::uint16_t record;
    std::uint16_t dataset;
    const char* xmpNamespace;
    const char* name;
};

// Tags of the GPS directory are stored as 0xB000 plus their GPS tag number.
struct ExifXmpMapping
{
    std::uint16_t tag;
    std::uint16_t exifType;       // 1 byte, 2 ASCII, 3 short, 4 long, 5 rational, 7 undefined
    std::uint32_t flag;
    const char* firstNamespace;
    const char* firstName;
    const char* secondNamespace;
    const char* secondName;
    BOOL isArray;
    BOOL isLanguageAlternative;
};

constexpr std::uint16_t kExifGpsTagBase = 0xB000;

// The key by which the IPTC table is ordered: record in the low half, dataset
// in the high half.
constexpr std::uint32_t IptcXmpKey(std::uint16_t record, std::uint16_t dataset)
{
    return static_cast<std::uint32_t>(record) | (static_cast<std::uint32_t>(dataset) << 16);
}

std::span<const OwnFieldXmpMapping> OwnFieldXmpMap();       // by field number
std::span<const IptcXmpMapping> IptcXmpMap();               // by IptcXmpKey
std::span<const ContactInfoParentMapping> ContactInfoParentMap();
std::span<const ExifXmpMapping> ExifXmpMap();               // by tag

// Binary searches; null when the key has no row.
const OwnFieldXmpMapping* FindOwnFieldXmpMapping(std::uint32_t fieldNumber);
const IptcXmpMapping* FindIptcXmpMapping(std::uint16_t record, std::uint16_t dataset);
const ExifXmpMapping* FindExifXmpMapping(std::uint16_t tag);
const ContactInfoParentMapping* FindContactInfoParent(std::uint16_t record, std::uint16_t dataset);
