#pragma once
// Merging, updating and stripping the metadata of one file as a list. Each
// operation makes a new list (the caller releases it) and leaves its inputs
// alone, so a failure changes nothing.
#include "metadata/exif/ExifMetadata.h"
#include "metadata/iptc/IptcMetadata.h"
#include "metadata/write/XmpPacketWriter.h"

#include <optional>
#include <string>

class CMetadataList;

struct MetadataChanges {
    const ExifMetadata* exif = nullptr;   // entries to set, or without values to remove
    const IptcMetadata* iptc = nullptr;   // keys to replace, or without bytes to remove
    std::vector<XmpChange> xmp;
    std::optional<std::string> comment;  // an empty text removes the comment
};

enum class MetadataEditResult { kOk, kBadExif, kMakerNoteWouldMove, kBadIptc, kBadXmp };

// The current list (may be null) with the changes applied to its EXIF block,
// IPTC block, XMP packet and comment.
MetadataEditResult UpdateMetadataList(const CMetadataList* current, const MetadataChanges& changes,
                                      CMetadataList** out);

// The current list with the additions' items in place of those of their
// kind, except that an added XMP packet is merged into the current one
// (its properties win).
MetadataEditResult MergeMetadataLists(const CMetadataList* current, const CMetadataList* additions,
                                      CMetadataList** out);

// What StripMetadataList removes.
enum MetadataStripMask : unsigned {
    kStripExif = 1,        // the EXIF block and its XMP form
    kStripIptc = 2,        // the IPTC block and its XMP form
    kStripOwnFields = 4,   // the program's own fields, in their item and in XMP
};

// The list without the parts the mask names: a removed kind is an item
// without bytes, so that writing the list takes it out of the file; null
// when the list's XMP packet cannot be read.
CMetadataList* StripMetadataList(const CMetadataList* list, unsigned mask);
