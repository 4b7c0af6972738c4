#include "app/companion/RegistryMessageChannel.h"

#include "common/registry/RegistryKey.h"

#include <memory>

namespace {

constexpr DWORD kCloseLockWaitMs = 1000;

}  // namespace

RegistryMessageChannel::RegistryMessageChannel()
{
    m_replyLock.Unlock();  // unowned at start; the signal stays taken
}

RegistryMessageChannel::~RegistryMessageChannel()
{
    Close();
    m_replyLock.Close();
    m_replySignal.Close();
}

bool RegistryMessageChannel::Open(DWORD side, HKEY root, const std::wstring& basePath)
{
    m_side = side;
    m_root = root;
    m_basePath = basePath;
    m_sendPath = basePath + L"\\SUBSEND";
    m_replyPath = basePath + L"\\SUBREPLY";
    for (const std::wstring* path : {&m_sendPath, &m_replyPath}) {
        CRegistryKey key;
        key.Open(root, path->c_str());
    }
    return m_monitor.Start(root, WatchedPath().c_str(), &OnKeyChanged, this);
}

BOOL RegistryMessageChannel::Exchange(const std::vector<BYTE>& record, DWORD timeoutMs, std::vector<BYTE>& reply)
{
    reply.clear();
    if (record.empty())
        return FALSE;
    CRegistryKey key;
    key.Open(m_root, WrittenPath().c_str());
    key.WriteBinary(L"DATA", record.data(), static_cast<DWORD>(record.size()));
    if (m_replySignal.LockTimed(timeoutMs)) {
        if (m_replyLock.Lock()) {
            reply.swap(m_pendingReply);
            m_pendingReply.clear();
            m_replyLock.Unlock();
        }
    }
    return reply.empty() ? FALSE : TRUE;
}

void RegistryMessageChannel::Close()
{
    m_monitor.Stop();
    if (m_replyLock.LockTimed(kCloseLockWaitMs)) {
        m_pendingReply.clear();
        m_replyLock.Unlock();
    }
}

void RegistryMessageChannel::OnKeyChanged(void* argument)
{
    auto* channel = static_cast<RegistryMessageChannel*>(argument);
    CRegistryKey key;
    if (key.SetReadKey(channel->m_root, channel->WatchedPath().c_str()) != ERROR_SUCCESS)
        return;
    DWORD size = 0;
    std::unique_ptr<BYTE[]> data(key.ReadData(L"DATA", &size));
    if (!data || size == 0)
        return;
    if (!channel->m_replyLock.Lock())
        return;
    const bool wasPending = !channel->m_pendingReply.empty();
    channel->m_pendingReply.assign(data.get(), data.get() + size);
    channel->m_replyLock.Unlock();
    if (!wasPending)
        channel->m_replySignal.Unlock();
}
