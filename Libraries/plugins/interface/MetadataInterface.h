#pragma once
// The metadata records that cross the plug-in boundary.
//
// The host owns every list. A decoder's IDP_GetMetadataList and an encoder's
// page record and IEP_SetMetadataList get an MD_MetadataList whose function
// pointers are host code. An encoder reads the items with GetCount and
// GetItem.
// A plug-in describes an item in an MD_MetadataItem of its own (on its stack
// or heap) and hands it to Add, which copies the kind and the bytes (and, for
// the nested-list kind, the nested items) into host memory before it returns.
// So the plug-in may free or reuse its record at once, and nothing the host
// keeps points into a module that is unloaded later. A plug-in never keeps
// the list beyond the call it was given in.
//
// Add answers MD_OK or a negative code; a refused item leaves the list as it
// was. Refused are: an unknown record size, a kind of all zeros, bytes beyond
// MD_MAX_ITEM_BYTES, nested lists deeper than MD_MAX_NESTING or that lead
// back to an item that contains them, and more than MD_MAX_ITEMS items in one
// Add (nested items counted).
#include "platform/Guid.h"

#include <cstddef>
#include <cstdint>

constexpr std::int32_t MD_OK = 0;
constexpr std::int32_t MD_ERR_ARGUMENT = -1;
constexpr std::int32_t MD_ERR_TOO_LARGE = -2;
constexpr std::int32_t MD_ERR_CYCLE = -3;
constexpr std::int32_t MD_ERR_TOO_DEEP = -4;
constexpr std::int32_t MD_ERR_MEMORY = -5;

constexpr std::uint64_t MD_MAX_ITEM_BYTES = 256ull * 1024 * 1024;
constexpr std::int32_t MD_MAX_NESTING = 8;
constexpr std::uint32_t MD_MAX_ITEMS = 65536;

// One item as a plug-in describes it. `children` is read only for the
// nested-list kind: `childCount` pointers to the nested items.
struct MD_MetadataItem {
    std::uint32_t structSize;   // sizeof(MD_MetadataItem)
    std::uint32_t reserved;
    GUID kind;
    const void* data;
    std::uint64_t size;
    const MD_MetadataItem* const* children;
    std::uint32_t childCount;
    std::uint32_t reserved2;
};
static_assert(sizeof(MD_MetadataItem) == 56);
static_assert(offsetof(MD_MetadataItem, kind) == 8);
static_assert(offsetof(MD_MetadataItem, data) == 24);
static_assert(offsetof(MD_MetadataItem, size) == 32);
static_assert(offsetof(MD_MetadataItem, children) == 40);
static_assert(offsetof(MD_MetadataItem, childCount) == 48);

// Add replaces every item of the same kind already in the list.
using MD_AddFn = std::int32_t (*)(struct MD_MetadataList* list, const MD_MetadataItem* item);
// The number of items.
using MD_GetCountFn = std::int32_t (*)(const struct MD_MetadataList* list);
// Fills `item` with the kind and bytes of the item at the index: `data`
// points into host memory that stays valid until the plug-in's entry
// returns. A nested-list item gives no bytes and no children. MD_OK, or
// MD_ERR_ARGUMENT outside the list.
using MD_GetItemFn = std::int32_t (*)(const struct MD_MetadataList* list, std::int32_t index, MD_MetadataItem* item);

struct MD_MetadataList {
    std::uint32_t structSize;   // sizeof(MD_MetadataList)
    std::uint32_t reserved;
    MD_AddFn Add;
    MD_GetCountFn GetCount;
    MD_GetItemFn GetItem;
    void* host;                 // the host's own object; plug-ins leave it alone
};
static_assert(sizeof(MD_MetadataList) == 40);
static_assert(offsetof(MD_MetadataList, Add) == 8);
static_assert(offsetof(MD_MetadataList, GetCount) == 16);
static_assert(offsetof(MD_MetadataList, GetItem) == 24);
static_assert(offsetof(MD_MetadataList, host) == 32);
