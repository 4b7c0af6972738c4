#include "app/tables/IccNoProfileList.h"

#include <algorithm>

namespace {

constexpr std::size_t kInitialRoom = 32;

} // namespace

IccNoProfileList::IccNoProfileList()
{
    paths_.reserve(kInitialRoom);
}

bool IccNoProfileList::Contains(const std::wstring& imagePath) const
{
    std::lock_guard<std::mutex> guard(lock_);
    return std::find(paths_.begin(), paths_.end(), imagePath) != paths_.end();
}

void IccNoProfileList::Add(const std::wstring& imagePath)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (paths_.size() >= kMaxEntries) {
        std::vector<std::wstring> fresh;
        fresh.reserve(kInitialRoom);
        paths_.swap(fresh);
    }
    paths_.push_back(imagePath);
}

bool IccNoProfileList::Remove(const std::wstring& imagePath)
{
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = std::find(paths_.begin(), paths_.end(), imagePath);
    if (found == paths_.end())
        return false;
    paths_.erase(found);
    return true;
}

std::size_t IccNoProfileList::Count() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return paths_.size();
}

IccNoProfileList& SharedIccNoProfileList()
{
    static IccNoProfileList list;
    return list;
}
