#include "app/companion/CSenderProcessManager.h"

#include "app/companion/CompanionMessage.h"
#include "platform/CodePages.h"
#include "platform/UserFolders.h"

CSenderProcessManager::CSenderProcessManager() = default;

CSenderProcessManager::~CSenderProcessManager() = default;

BOOL CSenderProcessManager::Configure(const std::wstring& ownName, const std::wstring& peerName,
                                      const std::wstring& peerKeyPath, const std::wstring& peerProgram,
                                      DWORD ownKind, DWORD peerKind)
{
    m_ownName = ownName;
    m_peerName = peerName;
    m_peerKeyPath = peerKeyPath;
    m_peerProgram = peerProgram;
    m_ownKind = ownKind;
    m_peerKind = peerKind;
    m_peer.SetProgram(zvk::platform::ExecutableFolder() / WideToUtf8(peerProgram));
    m_channel.Open(0, HKEY_CURRENT_USER, peerKeyPath + L"\\" + ownName + L"-" + peerName);
    return TRUE;
}

BOOL CSenderProcessManager::Send(DWORD messageId, BOOL startPeer, const std::atomic<LONG>* cancel, const BYTE* data,
                                 DWORD length)
{
    std::lock_guard guard(m_sendLock);
    if (startPeer)
        EnsurePeerRunning();
    else if (!IsPeerRunning())
        return FALSE;

    CompanionMessage request;
    request.senderKind = m_ownKind;
    request.messageId = messageId;
    if (data && length)
        request.data.assign(data, data + length);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (cancel && cancel->load() != 0)
            return FALSE;
        request.stamp = CompanionStampNow();
        std::vector<BYTE> replyRecord;
        CompanionMessage reply;
        if (m_channel.Exchange(request.Pack(), kReplyTimeoutMs, replyRecord) &&
            reply.Unpack(replyRecord.data(), replyRecord.size()) && reply.senderKind == m_peerKind &&
            reply.messageId == request.messageId && reply.stamp == request.stamp)
            return reply.status == 1 ? TRUE : FALSE;
        if (!IsPeerRunning())
            return FALSE;
    }
    return FALSE;
}

BOOL CSenderProcessManager::EnsurePeerRunning()
{
    if (!m_peer.IsRunning())
        m_peer.Start({});
    return TRUE;
}

BOOL CSenderProcessManager::StopPeer()
{
    if (!m_peer.Start({"/kill"}))
        m_peer.KillStartedPeer();
    return TRUE;
}

bool CSenderProcessManager::IsPeerRunning() { return m_peer.IsRunning(); }
