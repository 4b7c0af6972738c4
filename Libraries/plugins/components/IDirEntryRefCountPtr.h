#pragma once
// A shared reference to a browser item, as item tables handed to components
// hold it. The cell counts holders; the item itself is not owned. When only
// one holder remains the item's owner is told (through the notice the item
// side installs), so that it can let go of an item nobody else looks at.
//
// Drops are serialised by one process-wide lock that always exists, so a
// reference dropped early in start-up, before any registry is made, frees its
// cell like any other.
#include <atomic>
#include <cstdint>

class IDirEntry;

class CIDirEntryRefCountPtr {
public:
    // Called under the drop lock with the item when one holder remains.
    using OwnerNotice = void (*)(IDirEntry* item);
    static void SetOwnerNotice(OwnerNotice notice);

    CIDirEntryRefCountPtr() = default;
    explicit CIDirEntryRefCountPtr(IDirEntry* item);
    CIDirEntryRefCountPtr(const CIDirEntryRefCountPtr& other);
    CIDirEntryRefCountPtr& operator=(const CIDirEntryRefCountPtr& other);
    ~CIDirEntryRefCountPtr();

    void Reset();
    bool IsNull() const { return cell_ == nullptr; }
    IDirEntry* Get() const;
    std::int32_t HolderCount() const;

private:
    struct Cell {
        IDirEntry* item;
        std::atomic<std::int32_t> holders;
    };

    Cell* cell_ = nullptr;
};
