#pragma once
// The program's own fields and their XMP form, through the own-field rows of
// the XMP mapping tables (XmpMappingTables.h): each own item type is one
// property of the program's schema or of the XMP basic schema ("xmp:Rating",
// "xmp:Label"), keywords and snapshots as unordered arrays.
//
// A row's second property is written as well when its flag word is 0 (the
// rating, which other programs read from "xmp:Rating" and the program from
// its own "pixory:rating"); a second property flagged 1 (the RAW develop
// settings "pixory:rpp") is only read, when the first is absent.
//
// The XMP toolkit must have been started (RegisterProgramXmpNamespaces).
#include "metadata/ownfields/ZvkMetadata.h"
#include "metadata/model/CMetadataItem.h"

#include <string>
#include <string_view>

// The fields as one XMP packet (UTF-8, with its packet wrapper); empty when
// the toolkit is not running.
std::string OwnFieldsToXmp(const ZvkMetadata& fields);

// Reads the packet's own-field properties into the table: every type the
// packet holds replaces the table's entry of that type, the others stay.
// False when the packet is refused or does not parse; the table is then
// unchanged.
bool XmpToOwnFieldItem(std::string_view packet, ZvkMetadata& fields);

// The metadata item of the own-fields kind that carries a table, in the
// kind's byte form (the XMP packet of OwnFieldsToXmp).
class CZvkMetadataItem : public CMetadataItem {
public:
    explicit CZvkMetadataItem(const ZvkMetadata& fields);

    // The table an item of the own-fields kind carries; null for an item of
    // another kind or bytes that do not parse. The caller owns the table.
    static ZvkMetadata* ReadTable(const CMetadataItem& item);
};

class CMetadataList;

// The own-fields table of a list: from its own-fields item, else from the
// program's properties in its XMP item; null when the list holds neither or
// they do not parse. The caller owns the table.
ZvkMetadata* SplitOwnFieldTable(const CMetadataList* list);
