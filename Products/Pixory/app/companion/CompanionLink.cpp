#include "app/companion/CompanionLink.h"

#include "common/product/ProductIdentity.h"
#include "common/threads/ThreadLib.h"

CompanionLink::CompanionLink(CSenderProcessManager& manager) : m_manager(manager)
{
    m_workSignal.CreateCounting(0, 1);
    m_endedSignal.CreateCounting(0, 1);
}

CompanionLink::~CompanionLink()
{
    Stop();
    m_workSignal.Close();
    m_endedSignal.Close();
}

BOOL CompanionLink::Start(const std::wstring& ownName, const std::wstring& peerName, const std::wstring& peerKeyPath,
                          const std::wstring& peerProgram, DWORD ownKind, DWORD peerKind)
{
    m_manager.Configure(ownName, peerName, peerKeyPath, peerProgram, ownKind, peerKind);
    if (m_workerId == 0) {
        m_quit = 0;
        m_workerId = ThreadLib::CreateThread(&CompanionLink::Worker, this, 0);
        if (m_workerId == 0)
            return FALSE;
        ThreadLib::SetThreadName(m_workerId, L"CPixorySenderProcessManager-Worker Thread");
        ThreadLib::ResumeThread(m_workerId);
    }
    m_running = 1;
    return TRUE;
}

BOOL CompanionLink::Post(DWORD messageId)
{
    if (!IsRunning())
        return FALSE;
    m_manager.EnsurePeerRunning();
    auto message = std::make_unique<QueuedMessage>();
    message->messageId = messageId;
    std::lock_guard guard(m_queueLock);
    m_queue.push_back(std::move(message));
    if (m_queue.size() == 1)
        m_workSignal.Unlock();
    return TRUE;
}

void CompanionLink::Stop()
{
    if (!IsRunning())
        return;
    if (m_quit.load() == 0) {
        m_quit = 1;
        m_workSignal.Unlock();
        if (!m_endedSignal.LockTimed(kStopWaitMs))
            ThreadLib::TerminateThread(m_workerId);
        m_workerId = 0;
    }
    {
        std::lock_guard guard(m_queueLock);
        m_queue.clear();
    }
    m_manager.CloseChannel();
    m_running = 0;
}

std::size_t CompanionLink::QueuedCount()
{
    std::lock_guard guard(m_queueLock);
    return m_queue.size();
}

DWORD CompanionLink::Worker(void* link)
{
    static_cast<CompanionLink*>(link)->Work();
    return 0;
}

std::unique_ptr<CompanionLink::QueuedMessage> CompanionLink::TakeOldest()
{
    std::lock_guard guard(m_queueLock);
    if (m_queue.empty())
        return nullptr;
    std::unique_ptr<QueuedMessage> message = std::move(m_queue.front());
    m_queue.pop_front();
    return message;
}

void CompanionLink::Work()
{
    while (m_quit.load() == 0) {
        std::unique_ptr<QueuedMessage> message = TakeOldest();
        if (!message) {
            if (m_quit.load() == 0)
                m_workSignal.Lock();
            continue;
        }
        m_manager.Send(message->messageId, FALSE, &m_quit, message->data.empty() ? nullptr : message->data.data(),
                       static_cast<DWORD>(message->data.size()));
    }
    m_endedSignal.Unlock();
}

namespace {

// Never destroyed: shut-down stops the link, and a worker cut off by the
// stop may still be returning from its last exchange.
CSenderProcessManager& TheSenderProcessManager()
{
    static CSenderProcessManager* manager = new CSenderProcessManager;
    return *manager;
}

}  // namespace

CompanionLink& TheCompanionLink()
{
    static CompanionLink* link = new CompanionLink(TheSenderProcessManager());
    return *link;
}

BOOL StartCompanionLink()
{
    const product::CompanionLinkIdentity& identity = product::kCompanionLink;
    return TheCompanionLink().Start(identity.ownName, identity.peerName, identity.peerKeyPath, identity.peerProgram,
                                    identity.ownKind, identity.peerKind);
}

BOOL PostCompanionMessage(DWORD messageId) { return TheCompanionLink().Post(messageId); }

void StopCompanionLink() { TheCompanionLink().Stop(); }
