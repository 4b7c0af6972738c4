#pragma once
// Change notification for one hive. A thread of its own reads the hive's
// change log whenever inotify reports activity on the hive's files (commits
// of any process touch the write-ahead log), when a writer of this process
// pokes it, and at least every couple of seconds as a safety net.
#include "platform/WinTypes.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace registry_detail {

class RegistryHive;

class RegistryWatcher {
public:
    explicit RegistryWatcher(std::shared_ptr<RegistryHive> hive);
    ~RegistryWatcher();
    RegistryWatcher(const RegistryWatcher&) = delete;
    RegistryWatcher& operator=(const RegistryWatcher&) = delete;

    // Registers a one-shot watch of the key at the folded path. The callback
    // runs on the watcher's thread, once, for the first matching change
    // committed after this call; owner identifies the watch for Cancel.
    // Returns false when the change log cannot be read.
    bool Watch(const void* owner, const std::string& keyPath, bool subtree, DWORD filter,
               std::function<void()> callback);
    // Drops the watches of the owner without calling them.
    void Cancel(const void* owner);
    // Makes the thread look at the change log now.
    void Poke();

private:
    struct WatchEntry {
        const void* owner;
        std::string keyPath;
        bool subtree;
        DWORD filter;
        std::int64_t baseline;
        std::function<void()> callback;
    };

    void Run();
    void StartThread();
    void CheckChanges();
    static bool Matches(const WatchEntry& watch, const std::string& changedPath, DWORD kind);

    std::shared_ptr<RegistryHive> m_hive;
    std::mutex m_lock;
    std::vector<WatchEntry> m_watches;
    std::thread m_thread;
    int m_inotify = -1;
    int m_wakeup = -1;
    bool m_stop = false;
};

}  // namespace registry_detail
