#pragma once
// A two-sided message channel through a pair of registry keys: side 0
// writes requests into <base>\SUBSEND and watches <base>\SUBREPLY; side 1
// the other way round. Each message is the value "DATA" of the key it is
// written to; the value is left in place after it is read.
#include "common/registry/RegKeyMonitor.h"
#include "common/threads/CSemaphoreLock.h"
#include "platform/registry/Registry.h"

#include <string>
#include <vector>

class RegistryMessageChannel {
public:
    RegistryMessageChannel();
    ~RegistryMessageChannel();
    RegistryMessageChannel(const RegistryMessageChannel&) = delete;
    RegistryMessageChannel& operator=(const RegistryMessageChannel&) = delete;

    // Creates both keys and starts watching the one the other side writes.
    bool Open(DWORD side, HKEY root, const std::wstring& basePath);
    // Writes the record into this side's key and waits at most timeoutMs for
    // a reply from the other side; nonzero when a reply of nonzero length was
    // taken. A reply that arrived earlier and was never taken is taken now.
    BOOL Exchange(const std::vector<BYTE>& record, DWORD timeoutMs, std::vector<BYTE>& reply);
    // Stops watching and drops a reply that was never taken.
    void Close();

    const std::wstring& SendPath() const { return m_sendPath; }
    const std::wstring& ReplyPath() const { return m_replyPath; }

private:
    static void OnKeyChanged(void* channel);
    const std::wstring& WatchedPath() const { return m_side == 0 ? m_replyPath : m_sendPath; }
    const std::wstring& WrittenPath() const { return m_side == 0 ? m_sendPath : m_replyPath; }

    DWORD m_side = 0;
    std::wstring m_basePath;
    std::wstring m_sendPath;
    std::wstring m_replyPath;
    HKEY m_root = nullptr;
    RegKeyMonitor m_monitor;
    std::vector<BYTE> m_pendingReply;
    CSemaphoreLock m_replyLock;
    CSemaphoreLock m_replySignal;
};
