#pragma once
// Passwords of archives opened during the run, by archive path (compared
// without regard to case), each with a counted reference to the item through
// which the archive was opened. Safe from any thread.
//
// `ItemRef` is the folder model's counted item reference; the cache only
// copies and destroys it.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

template <typename ItemRef>
class ArchivePasswordCache
{
public:
    struct Info
    {
        std::string path;      // narrow text
        std::string password;  // empty when none is known
        std::int32_t value = 0;
        ItemRef item;
    };

    ArchivePasswordCache() { entries_.reserve(32); }

    // Index of the entry of `path`; a path seen for the first time gets a new
    // entry with the item and the password (or an empty one).
    int FindOrAdd(const std::string& path, const ItemRef& item, const std::optional<std::string>& password)
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (EqualsIgnoringCase(entries_[i].path, path))
                return static_cast<int>(i);
        entries_.push_back(Info{path, password.value_or(std::string()), 0, item});
        return static_cast<int>(entries_.size() - 1);
    }

    // Removes every entry whose item `belongsToDataManager` says yes to; the
    // folder model calls it with a test for the data manager being destroyed.
    void ForgetEntries(const std::function<bool(const ItemRef&)>& belongsToDataManager)
    {
        std::vector<Info> removed; // item references are dropped outside the lock
        {
            std::lock_guard<std::mutex> guard(lock_);
            std::vector<Info> kept;
            for (Info& entry : entries_)
                (belongsToDataManager(entry.item) ? removed : kept).push_back(std::move(entry));
            entries_.swap(kept);
        }
    }

    std::optional<Info> Entry(int index) const
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (index < 0 || static_cast<std::size_t>(index) >= entries_.size())
            return std::nullopt;
        return entries_[index];
    }

    void SetPassword(int index, const std::string& password)
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (index >= 0 && static_cast<std::size_t>(index) < entries_.size())
            entries_[index].password = password;
    }

    std::size_t Count() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return entries_.size();
    }

private:
    static bool EqualsIgnoringCase(const std::string& left, const std::string& right)
    {
        if (left.size() != right.size())
            return false;
        for (std::size_t i = 0; i < left.size(); ++i)
            if (Lower(left[i]) != Lower(right[i]))
                return false;
        return true;
    }

    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    mutable std::mutex lock_;
    std::vector<Info> entries_;
};
