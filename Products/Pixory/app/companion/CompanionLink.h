#pragma once
// The queue and worker thread in front of the companion link, so that no
// window ever waits for the companion: posting appends a message, the worker
// sends the messages one by one, oldest first. Messages of this program:
// 1 at start-up, 2 at exit, 4 after a changed crawler setting.
#include "app/companion/CSenderProcessManager.h"
#include "common/threads/CSemaphoreLock.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CompanionLink {
public:
    static constexpr DWORD kStopWaitMs = 1000;

    explicit CompanionLink(CSenderProcessManager& manager);
    // Stops the link first; the owner normally has already.
    ~CompanionLink();
    CompanionLink(const CompanionLink&) = delete;
    CompanionLink& operator=(const CompanionLink&) = delete;

    // Configures the manager and starts the worker "CPixorySenderProcessManager-Worker Thread".
    BOOL Start(const std::wstring& ownName, const std::wstring& peerName, const std::wstring& peerKeyPath,
               const std::wstring& peerProgram, DWORD ownKind, DWORD peerKind);
    // 1 when queued; 0 when the link is not running.
    BOOL Post(DWORD messageId);
    // Lets the worker finish the message in hand for at most 1000 ms, then
    // cuts it off; messages still queued are dropped unsent.
    void Stop();

    bool IsRunning() const { return m_running.load() != 0; }
    std::size_t QueuedCount();

private:
    struct QueuedMessage {
        DWORD messageId = 0;
        std::vector<BYTE> data;
    };

    static DWORD Worker(void* link);
    void Work();
    std::unique_ptr<QueuedMessage> TakeOldest();

    CSenderProcessManager& m_manager;
    std::atomic<LONG> m_running{0};
    std::atomic<LONG> m_quit{0};
    std::mutex m_queueLock;
    std::deque<std::unique_ptr<QueuedMessage>> m_queue;
    CSemaphoreLock m_workSignal;
    CSemaphoreLock m_endedSignal;
    DWORD m_workerId = 0;
};

// The program's one link, to the companion named in the product identity.
CompanionLink& TheCompanionLink();
BOOL StartCompanionLink();
BOOL PostCompanionMessage(DWORD messageId);
void StopCompanionLink();
