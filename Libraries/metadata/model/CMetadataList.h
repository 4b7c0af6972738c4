#pragma once
// The host's metadata list: reference-counted items, at most one kind of
// each unless a caller adds several of one kind on purpose through the
// nested-list kind. The same object is what a plug-in sees as an
// MD_MetadataList (Boundary()), so the host hands its list to a decoder or
// encoder without a copy; items a plug-in adds are copied into host memory
// (plugins/interface/MetadataInterface.h).
//
// A new list holds one reference for its maker. Every operation locks the
// list, so one list may be shared between threads.
#include "platform/Guid.h"
#include "plugins/interface/MetadataInterface.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class CMetadataItem;
class ExifMetadata;
class IptcMetadata;
class ZvkMetadata;

class CMetadataList {
public:
    CMetadataList();
    CMetadataList(const CMetadataList&) = delete;
    CMetadataList& operator=(const CMetadataList&) = delete;

    void AddRef();
    void Release();

    int GetCount() const;
    // The item at the index with a reference added, or null outside the list.
    CMetadataItem* GetAt(int index) const;
    // Keeps its own reference to the item and removes every item of its kind
    // first. False, with the list unchanged, for a null item or a nested list
    // that holds this list (at any depth) or is nested deeper than
    // MD_MAX_NESTING.
    bool Add(CMetadataItem* item);
    // Removes every item of the kind; the number removed.
    int RemoveType(const GUID& kind);
    bool HoldsKind(const GUID& kind) const;
    // Adds the items of the other list whose kinds this list lacks.
    void MergeMissing(const CMetadataList& other);

    // Reads the list's EXIF and IPTC items into new tables that the caller
    // owns; a table is null when the list has no such item or its bytes do
    // not hold a block. A comment item joins the EXIF table as the ASCII
    // pseudo-tag kExifCommentPseudoTag (the table is made for it when needed).
    // The own-fields table comes from the own-fields item, else from the
    // program's properties in the XMP item.
    void SplitIntoTables(ExifMetadata** exif, IptcMetadata** iptc, ZvkMetadata** ownFields = nullptr) const;

    // The record a plug-in is given.
    MD_MetadataList* Boundary() { return &m_record; }
    // The host list behind a record this host made, or null for any other.
    static CMetadataList* FromBoundary(MD_MetadataList* record);

    // What a plug-in's Add does: copies the described item (and its nested
    // items) into host memory and adds it. MD_OK or a negative MD_ERR_ code.
    std::int32_t AddFromPlugIn(const MD_MetadataItem* item);

private:
    ~CMetadataList();
    static std::int32_t BoundaryAdd(MD_MetadataList* record, const MD_MetadataItem* item);
    static std::int32_t BoundaryGetCount(const MD_MetadataList* record);
    static std::int32_t BoundaryGetItem(const MD_MetadataList* record, std::int32_t index, MD_MetadataItem* item);
    // True when `list` is this list or holds it within `depth` levels; also
    // true (refused) when the nesting goes deeper than allowed.
    bool ReachesOrTooDeep(const CMetadataList* list, int depth) const;

    MD_MetadataList m_record;
    std::atomic<long> m_count{1};
    mutable std::mutex m_lock;
    std::vector<CMetadataItem*> m_items;
};

// The first item of the kind with a reference added, or null.
CMetadataItem* FindMetadataItem(const CMetadataList* list, const GUID& kind);
