#pragma once
// Image paths for which no colour profile file could be found or made, so
// that the profile cache does not try them again. Shared by every profile
// cache object and safe from any thread. Paths are compared exactly.
#include <mutex>
#include <string>
#include <vector>

class IccNoProfileList
{
public:
    static constexpr std::size_t kMaxEntries = 10000;

    IccNoProfileList();

    bool Contains(const std::wstring& imagePath) const;

    // Appends a copy of the path; a full list (kMaxEntries paths) is emptied
    // first, which bounds its memory and the cost of Contains.
    void Add(const std::wstring& imagePath);

    // Removes the first entry equal to the path; true when one was removed.
    // Deleting the image's cached profile file is the caller's, after this.
    bool Remove(const std::wstring& imagePath);

    std::size_t Count() const;

private:
    mutable std::mutex lock_;
    std::vector<std::wstring> paths_;
};

// The process-wide list of the profile caches.
IccNoProfileList& SharedIccNoProfileList();
