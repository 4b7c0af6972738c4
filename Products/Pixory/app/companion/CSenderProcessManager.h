#pragma once
// The program's end of the link to its companion file manager: sends a
// numbered message through the registry channel and waits for the matching
// reply. The companion is a separate program that may not be installed;
// every failure simply means the message was not delivered.
#include "app/companion/PeerProcess.h"
#include "app/companion/RegistryMessageChannel.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class CSenderProcessManager {
public:
    static constexpr int kAttempts = 3;
    static constexpr DWORD kReplyTimeoutMs = 3000;

    CSenderProcessManager();
    virtual ~CSenderProcessManager();
    CSenderProcessManager(const CSenderProcessManager&) = delete;
    CSenderProcessManager& operator=(const CSenderProcessManager&) = delete;

    // Stores the names and kinds and opens the channel on side 0 under
    // HKEY_CURRENT_USER at <peer key>\<own name>-<peer name>. The peer
    // program is a file in the main program's folder.
    BOOL Configure(const std::wstring& ownName, const std::wstring& peerName, const std::wstring& peerKeyPath,
                   const std::wstring& peerProgram, DWORD ownKind, DWORD peerKind);

    // 1 when the companion answered the message with success. Without
    // startPeer a companion that is not running drops the message at once.
    // cancel, when nonzero, ends the attempts.
    virtual BOOL Send(DWORD messageId, BOOL startPeer, const std::atomic<LONG>* cancel, const BYTE* data,
                      DWORD length);
    // Starts the companion when it is not running; 1 whether or not that
    // succeeded.
    virtual BOOL EnsurePeerRunning();
    // Asks the companion to end by starting it with "/kill"; when that
    // cannot be started, kills the companion this program started itself.
    virtual BOOL StopPeer();
    // Whether the companion runs (see PeerProcess).
    virtual bool IsPeerRunning();

    // Stops watching for replies.
    void CloseChannel() { m_channel.Close(); }
    const RegistryMessageChannel& Channel() const { return m_channel; }

private:
    std::wstring m_ownName;
    std::wstring m_peerName;
    std::wstring m_peerKeyPath;
    std::wstring m_peerProgram;
    DWORD m_ownKind = 0;
    DWORD m_peerKind = 0;
    std::mutex m_sendLock;
    RegistryMessageChannel m_channel;
    PeerProcess m_peer;
};
