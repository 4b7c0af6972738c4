#pragma once
// The names under which the online metadata file carries metadata fields,
// bound to the program's metadata field ids. The array ends with a record
// whose name is empty (field id -1).
//
// The array is sorted by name once, the first time anyone asks for sorted
// access; from then on it is read-only and may be searched from any thread.
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct MetadataFieldIdEntry
{
    wchar_t name[56];        // "MDSF_..."; also the element name in the file
    std::int32_t fieldId;    // the program's metadata field id
    std::uint32_t exifTag;   // EXIF tag of the EXIF fields, else 0; informative only
    BOOL importFlag;         // a value read from the file may be stored into the field
};

// Longest name a lookup key may have; longer keys match nothing.
constexpr std::size_t kMetadataFieldNameCapacity = 55;

// Number of named records (the end record is not counted). Like every
// access below, it sorts the array first when that has not happened yet.
std::size_t MetadataFieldCount();

// Sorts the array by name in ordinal order. Only the first call sorts;
// every later call, from any thread, returns at once once that sort is done.
void SortMetadataFieldIdTable();

// All named records in sorted order (sorts first when that has not happened).
std::span<const MetadataFieldIdEntry> SortedMetadataFieldIdTable();

// The record named exactly `name` (case-sensitive), or null.
const MetadataFieldIdEntry* FindMetadataFieldByName(const wchar_t* name);

// Ordinal comparison of two names, code unit by code unit, a prefix first.
int CompareMetadataFieldNames(const wchar_t* left, const wchar_t* right);
