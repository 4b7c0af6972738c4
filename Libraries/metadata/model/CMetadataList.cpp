#include "metadata/model/CMetadataList.h"

#include "metadata/model/CMetadataItem.h"
#include "metadata/exif/ExifReader.h"
#include "metadata/iptc/IptcMetadata.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/ownfields/OwnFieldXmp.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

namespace {

// A cheap mark that tells our records from anything else a caller passes.
constexpr std::uint32_t kRecordMark = 0x4C444D5A;  // "ZMDL"

struct CopyState {
    std::vector<const MD_MetadataItem*> ancestors;
    std::uint32_t itemsLeft = MD_MAX_ITEMS;
};

std::int32_t CopyPlugInItem(const MD_MetadataItem* item, CopyState& state, CMetadataItem** copy);

std::int32_t CopyNestedItems(const MD_MetadataItem* item, CopyState& state, CMetadataList* nested)
{
    if (item->childCount > 0 && !item->children)
        return MD_ERR_ARGUMENT;
    if (state.ancestors.size() >= static_cast<std::size_t>(MD_MAX_NESTING))
        return MD_ERR_TOO_DEEP;
    state.ancestors.push_back(item);
    std::int32_t result = MD_OK;
    for (std::uint32_t i = 0; i < item->childCount && result == MD_OK; ++i) {
        const MD_MetadataItem* child = item->children[i];
        if (std::find(state.ancestors.begin(), state.ancestors.end(), child) != state.ancestors.end()) {
            result = MD_ERR_CYCLE;
            break;
        }
        CMetadataItem* childCopy = nullptr;
        result = CopyPlugInItem(child, state, &childCopy);
        if (result == MD_OK) {
            if (!nested->Add(childCopy))
                result = MD_ERR_ARGUMENT;
            childCopy->Release();
        }
    }
    state.ancestors.pop_back();
    return result;
}

std::int32_t CopyPlugInItem(const MD_MetadataItem* item, CopyState& state, CMetadataItem** copy)
{
    if (!item || item->structSize < sizeof(MD_MetadataItem) || MetadataKindGuid::IsNull(item->kind))
        return MD_ERR_ARGUMENT;
    if (state.itemsLeft == 0)
        return MD_ERR_TOO_LARGE;
    --state.itemsLeft;
    if (item->kind == MetadataKindGuid::NestedList) {
        CMetadataList* nested = new CMetadataList;
        const std::int32_t result = CopyNestedItems(item, state, nested);
        if (result == MD_OK)
            *copy = new CMetadataItem(item->kind, nested);
        nested->Release();
        return result;
    }
    if (item->size > MD_MAX_ITEM_BYTES)
        return MD_ERR_TOO_LARGE;
    if (item->size > 0 && !item->data)
        return MD_ERR_ARGUMENT;
    const BYTE* bytes = static_cast<const BYTE*>(item->data);
    *copy = new CMetadataItem(item->kind, std::vector<BYTE>(bytes, bytes + item->size));
    return MD_OK;
}

}  // namespace

CMetadataList::CMetadataList()
{
    m_record.structSize = sizeof(MD_MetadataList);
    m_record.reserved = kRecordMark;
    m_record.Add = &CMetadataList::BoundaryAdd;
    m_record.GetCount = &CMetadataList::BoundaryGetCount;
    m_record.GetItem = &CMetadataList::BoundaryGetItem;
    m_record.host = this;
}

CMetadataList::~CMetadataList()
{
    m_record.reserved = 0;
    for (CMetadataItem* item : m_items)
        item->Release();
}

void CMetadataList::AddRef()
{
    m_count.fetch_add(1, std::memory_order_relaxed);
}

void CMetadataList::Release()
{
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

int CMetadataList::GetCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return static_cast<int>(m_items.size());
}

CMetadataItem* CMetadataList::GetAt(int index) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_items.size())
        return nullptr;
    CMetadataItem* item = m_items[static_cast<std::size_t>(index)];
    item->AddRef();
    return item;
}

bool CMetadataList::ReachesOrTooDeep(const CMetadataList* list, int depth) const
{
    if (list == this || depth > MD_MAX_NESTING)
        return true;
    for (int i = 0; i < list->GetCount(); ++i) {
        CMetadataItem* item = list->GetAt(i);
        const bool refused = item && item->NestedList() && ReachesOrTooDeep(item->NestedList(), depth + 1);
        if (item)
            item->Release();
        if (refused)
            return true;
    }
    return false;
}

bool CMetadataList::Add(CMetadataItem* item)
{
    if (!item || (item->NestedList() && ReachesOrTooDeep(item->NestedList(), 1)))
        return false;
    item->AddRef();
    std::vector<CMetadataItem*> replaced;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        auto sameKind = [&](CMetadataItem* held) { return held->Kind() == item->Kind(); };
        std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(replaced), sameKind);
        m_items.erase(std::remove_if(m_items.begin(), m_items.end(), sameKind), m_items.end());
        m_items.push_back(item);
    }
    // Released outside the lock: an item may hold a nested list.
    for (CMetadataItem* old : replaced)
        old->Release();
    return true;
}

int CMetadataList::RemoveType(const GUID& kind)
{
    std::vector<CMetadataItem*> removed;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        auto sameKind = [&](CMetadataItem* held) { return held->Kind() == kind; };
        std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(removed), sameKind);
        m_items.erase(std::remove_if(m_items.begin(), m_items.end(), sameKind), m_items.end());
    }
    for (CMetadataItem* old : removed)
        old->Release();
    return static_cast<int>(removed.size());
}

bool CMetadataList::HoldsKind(const GUID& kind) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return std::any_of(m_items.begin(), m_items.end(), [&](CMetadataItem* held) { return held->Kind() == kind; });
}

void CMetadataList::MergeMissing(const CMetadataList& other)
{
    if (&other == this)
        return;
    for (int i = 0; i < other.GetCount(); ++i) {
        CMetadataItem* item = other.GetAt(i);
        if (item && !HoldsKind(item->Kind()))
            Add(item);
        if (item)
            item->Release();
    }
}

void CMetadataList::SplitIntoTables(ExifMetadata** exif, IptcMetadata** iptc, ZvkMetadata** ownFields) const
{
    if (ownFields)
        *ownFields = SplitOwnFieldTable(this);
    if (exif) {
        std::unique_ptr<ExifMetadata> table;
        if (CMetadataItem* item = FindMetadataItem(this, MetadataKindGuid::Exif)) {
            table = std::make_unique<ExifMetadata>();
            if (!ReadExifBlock(item->Data(), item->Size(), *table))
                table.reset();
            item->Release();
        }
        if (CMetadataItem* comment = FindMetadataItem(this, MetadataKindGuid::Comment)) {
            if (!table)
                table = std::make_unique<ExifMetadata>();
            const std::string text(comment->Bytes().begin(), comment->Bytes().end());
            table->AddSorted(new MetadataTagEntry(kExifCommentPseudoTag, kExifAscii, text.c_str(),
                                                  static_cast<int>(text.size())));
            comment->Release();
        }
        *exif = table.release();
    }
    if (iptc) {
        *iptc = nullptr;
        if (CMetadataItem* item = FindMetadataItem(this, MetadataKindGuid::Iptc)) {
            auto table = std::make_unique<IptcMetadata>();
            if (ReadIptcBlock(item->Data(), item->Size(), *table))
                *iptc = table.release();
            item->Release();
        }
    }
}

CMetadataList* CMetadataList::FromBoundary(MD_MetadataList* record)
{
    if (!record || record->structSize != sizeof(MD_MetadataList) || record->reserved != kRecordMark)
        return nullptr;
    auto* list = static_cast<CMetadataList*>(record->host);
    return list && list->Boundary() == record ? list : nullptr;
}

std::int32_t CMetadataList::AddFromPlugIn(const MD_MetadataItem* item)
{
    try {
        CopyState state;
        CMetadataItem* copy = nullptr;
        const std::int32_t result = CopyPlugInItem(item, state, &copy);
        if (result != MD_OK)
            return result;
        const bool added = Add(copy);
        copy->Release();
        return added ? MD_OK : MD_ERR_ARGUMENT;
    } catch (const std::bad_alloc&) {
        return MD_ERR_MEMORY;
    } catch (const std::length_error&) {
        return MD_ERR_MEMORY;
    }
}

std::int32_t CMetadataList::BoundaryAdd(MD_MetadataList* record, const MD_MetadataItem* item)
{
    CMetadataList* list = FromBoundary(record);
    return list ? list->AddFromPlugIn(item) : MD_ERR_ARGUMENT;
}

std::int32_t CMetadataList::BoundaryGetCount(const MD_MetadataList* record)
{
    CMetadataList* list = FromBoundary(const_cast<MD_MetadataList*>(record));
    return list ? list->GetCount() : MD_ERR_ARGUMENT;
}

std::int32_t CMetadataList::BoundaryGetItem(const MD_MetadataList* record, std::int32_t index, MD_MetadataItem* item)
{
    CMetadataList* list = FromBoundary(const_cast<MD_MetadataList*>(record));
    if (!list || !item)
        return MD_ERR_ARGUMENT;
    CMetadataItem* held = list->GetAt(index);
    if (!held)
        return MD_ERR_ARGUMENT;
    *item = MD_MetadataItem{};
    item->structSize = sizeof(MD_MetadataItem);
    item->kind = held->Kind();
    item->data = held->Size() ? held->Data() : nullptr;
    item->size = held->Size();
    // The list keeps its own reference, and the plug-in's call holds the list.
    held->Release();
    return MD_OK;
}

CMetadataItem* FindMetadataItem(const CMetadataList* list, const GUID& kind)
{
    if (!list)
        return nullptr;
    for (int i = 0; i < list->GetCount(); ++i) {
        CMetadataItem* item = list->GetAt(i);
        if (item && item->Kind() == kind)
            return item;
        if (item)
            item->Release();
    }
    return nullptr;
}
