#include "plugins/components/IDirEntryRefCountPtr.h"

#include <mutex>

namespace {

std::mutex& DropLock()
{
    static std::mutex lock;
    return lock;
}

std::atomic<CIDirEntryRefCountPtr::OwnerNotice>& Notice()
{
    static std::atomic<CIDirEntryRefCountPtr::OwnerNotice> notice{nullptr};
    return notice;
}

}  // namespace

void CIDirEntryRefCountPtr::SetOwnerNotice(OwnerNotice notice)
{
    Notice() = notice;
}

CIDirEntryRefCountPtr::CIDirEntryRefCountPtr(IDirEntry* item)
    : cell_(item != nullptr ? new Cell{item, 1} : nullptr)
{
}

CIDirEntryRefCountPtr::CIDirEntryRefCountPtr(const CIDirEntryRefCountPtr& other)
    : cell_(other.cell_)
{
    if (cell_ != nullptr)
        cell_->holders.fetch_add(1);
}

CIDirEntryRefCountPtr& CIDirEntryRefCountPtr::operator=(const CIDirEntryRefCountPtr& other)
{
    if (cell_ == other.cell_)
        return *this;
    // The new share is taken first: other may be held only through our cell.
    Cell* taken = other.cell_;
    if (taken != nullptr)
        taken->holders.fetch_add(1);
    Reset();
    cell_ = taken;
    return *this;
}

CIDirEntryRefCountPtr::~CIDirEntryRefCountPtr()
{
    Reset();
}

void CIDirEntryRefCountPtr::Reset()
{
    Cell* cell = cell_;
    cell_ = nullptr;
    if (cell == nullptr)
        return;
    std::lock_guard<std::mutex> hold(DropLock());
    const std::int32_t left = cell->holders.fetch_sub(1) - 1;
    if (left == 1) {
        if (OwnerNotice notice = Notice().load())
            notice(cell->item);
    } else if (left <= 0) {
        delete cell;
    }
}

IDirEntry* CIDirEntryRefCountPtr::Get() const
{
    return cell_ != nullptr ? cell_->item : nullptr;
}

std::int32_t CIDirEntryRefCountPtr::HolderCount() const
{
    return cell_ != nullptr ? cell_->holders.load() : 0;
}
