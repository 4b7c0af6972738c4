#include "platform/registry/RegistryWatcher.h"

#include "platform/LastError.h"
#include "platform/registry/RegistryHive.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

namespace registry_detail {

namespace {

// The safety net: a change that inotify missed (a hive on a network file
// system, a folder that appeared later) is seen within this time.
constexpr int kPollIntervalMs = 2000;
// Another process's file write can be seen before its commit is: the commit
// becomes visible through the shared-memory index, which inotify does not
// report. After file activity the log is therefore read again a few times at
// short intervals, so that such a commit is not left to the slow poll.
constexpr int kRecheckIntervalMs = 50;
constexpr int kRecheckRounds = 4;

bool IsBelow(const std::string& path, const std::string& ancestor)
{
    if (ancestor.empty())
        return !path.empty();
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '\\';
}

void Drain(int fd)
{
    char buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

RegistryWatcher::RegistryWatcher(std::shared_ptr<RegistryHive> hive) : m_hive(std::move(hive))
{
    // Made before any thread can poke, so the descriptor never changes under a reader.
    m_wakeup = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

RegistryWatcher::~RegistryWatcher()
{
    {
        std::lock_guard guard(m_lock);
        m_stop = true;
    }
    Poke();
    if (m_thread.joinable())
        m_thread.join();
    if (m_inotify >= 0)
        ::close(m_inotify);
    if (m_wakeup >= 0)
        ::close(m_wakeup);
}

void RegistryWatcher::StartThread()
{
    // Inotify instances are few per user (128 by default) and every open hive
    // has a watcher, so the instance is made only for a hive that is watched,
    // before the thread that reads it starts.
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_thread = std::thread([this] { Run(); });
}

bool RegistryWatcher::Watch(const void* owner, const std::string& keyPath, bool subtree, DWORD filter,
                            std::function<void()> callback)
{
    std::int64_t baseline = 0;
    if (m_hive->LatestChange(baseline) != ERROR_SUCCESS)
        return false;
    std::lock_guard guard(m_lock);
    if (!m_thread.joinable())
        StartThread();
    m_watches.push_back({owner, keyPath, subtree, filter, baseline, std::move(callback)});
    return true;
}

void RegistryWatcher::Cancel(const void* owner)
{
    std::lock_guard guard(m_lock);
    std::erase_if(m_watches, [owner](const WatchEntry& watch) { return watch.owner == owner; });
}

void RegistryWatcher::Poke()
{
    if (m_wakeup >= 0) {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(m_wakeup, &one, sizeof one);
    }
}

bool RegistryWatcher::Matches(const WatchEntry& watch, const std::string& changedPath, DWORD kind)
{
    if (kind & kChangeDeleted) {
        // The watched key, or a key above it, went away.
        if (changedPath == watch.keyPath || IsBelow(watch.keyPath, changedPath))
            return true;
        return watch.subtree && IsBelow(changedPath, watch.keyPath);
    }
    if ((kind & watch.filter) == 0)
        return false;
    return changedPath == watch.keyPath || (watch.subtree && IsBelow(changedPath, watch.keyPath));
}

void RegistryWatcher::CheckChanges()
{
    std::int64_t oldest = 0;
    {
        std::lock_guard guard(m_lock);
        if (m_watches.empty())
            return;
        oldest = m_watches.front().baseline;
        for (const WatchEntry& watch : m_watches)
            oldest = std::min(oldest, watch.baseline);
    }
    std::vector<ChangeEntry> changes;
    bool lost = false;
    if (m_hive->ChangesSince(oldest, changes, lost) != ERROR_SUCCESS || changes.empty())
        return;

    std::vector<std::function<void()>> due;
    {
        std::lock_guard guard(m_lock);
        auto fired = [&](const WatchEntry& watch) {
            // Entries the log no longer holds may have been for this watch.
            if (lost && watch.baseline < changes.back().seq)
                return true;
            return std::any_of(changes.begin(), changes.end(), [&](const ChangeEntry& change) {
                return change.seq > watch.baseline && Matches(watch, change.keyPath, change.kind);
            });
        };
        for (auto it = m_watches.begin(); it != m_watches.end();) {
            if (fired(*it)) {
                due.push_back(std::move(it->callback));
                it = m_watches.erase(it);
            } else {
                it->baseline = std::max(it->baseline, changes.back().seq);
                ++it;
            }
        }
    }
    for (auto& callback : due)
        callback();
}

void RegistryWatcher::Run()
{
    int folderWatch = -1;
    int recheckRounds = 0;
    for (;;) {
        {
            std::lock_guard guard(m_lock);
            if (m_stop)
                return;
        }
        // The folder may appear after the first watch; keep trying.
        if (folderWatch < 0 && m_inotify >= 0)
            folderWatch = ::inotify_add_watch(m_inotify, m_hive->FolderPath().c_str(),
                                              IN_MODIFY | IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
        CheckChanges();
        pollfd fds[2] = {{m_wakeup, POLLIN, 0}, {m_inotify, POLLIN, 0}};
        const int timeout = recheckRounds > 0 ? kRecheckIntervalMs : kPollIntervalMs;
        if (recheckRounds > 0)
            --recheckRounds;
        int ready = ::poll(fds, m_inotify >= 0 ? 2 : 1, timeout);
        if (ready > 0) {
            if (fds[0].revents & POLLIN)
                Drain(m_wakeup);
            if (m_inotify >= 0 && (fds[1].revents & POLLIN)) {
                Drain(m_inotify);
                recheckRounds = kRecheckRounds;
            }
        }
    }
}

}  // namespace registry_detail
