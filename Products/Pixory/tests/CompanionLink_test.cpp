#include "app/companion/CSenderProcessManager.h"
#include "app/companion/CompanionLink.h"
#include "ThreadLibOnce.h"
#include "app/companion/CompanionMessage.h"
#include "app/companion/PeerProcess.h"
#include "common/registry/RegistryKey.h"
#include "common/threads/ThreadLib.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kPeerChildVariable[] = "PIXORY_COMPANION_PEER_CHILD";

// A copy of this executable started as the companion just waits to be ended.
const bool g_peerChildRan = [] {
    if (std::getenv(kPeerChildVariable)) {
        std::this_thread::sleep_for(30s);
        _exit(0);
    }
    return false;
}();

const wchar_t kPeerKey[] = L"Software\\Zvk Systems\\PixorySteward Keystone\\100";
const wchar_t kBase[] = L"Software\\Zvk Systems\\PixorySteward Keystone\\100\\Pixory Keystone-PixorySteward Keystone";

TEST(CompanionMessageTest, RecordsRoundTripAndShortOnesAreRefused)
{
    CompanionMessage message;
    message.senderKind = 1;
    message.messageId = 4;
    message.status = 0;
    message.stamp = 0x01F40007;
    message.data = {9, 8, 7};
    const std::vector<BYTE> record = message.Pack();
    ASSERT_EQ(record.size(), 23u);
    EXPECT_EQ(record[4], 4);
    EXPECT_EQ(record[12], 7);
    EXPECT_EQ(record[14], 0xF4);
    EXPECT_EQ(record[16], 3);
    CompanionMessage back;
    ASSERT_TRUE(back.Unpack(record.data(), record.size()));
    EXPECT_EQ(back.stamp, message.stamp);
    EXPECT_EQ(back.data, message.data);
    EXPECT_FALSE(back.Unpack(record.data(), 19));
    EXPECT_FALSE(back.Unpack(record.data(), 22)) << "data length past the end";
}

// The companion's side of the channel: answers every new request with the
// reply the test chose.
class FakeCompanion {
public:
    enum class Answer { Success, Failure, OtherId, Short };

    explicit FakeCompanion(Answer answer) : m_answer(answer)
    {
        m_thread = std::thread([this] { Run(); });
    }
    ~FakeCompanion()
    {
        m_stop = true;
        m_thread.join();
    }
    int Requests() const { return m_requests.load(); }

private:
    void Run()
    {
        std::vector<BYTE> last;
        while (!m_stop) {
            std::this_thread::sleep_for(5ms);
            CRegistryKey send;
            if (send.SetReadKey(HKEY_CURRENT_USER, (std::wstring(kBase) + L"\\SUBSEND").c_str()) != 0)
                continue;
            DWORD size = 0;
            std::unique_ptr<BYTE[]> data(send.ReadData(L"DATA", &size));
            if (!data || std::vector<BYTE>(data.get(), data.get() + size) == last)
                continue;
            last.assign(data.get(), data.get() + size);
            ++m_requests;
            CompanionMessage request;
            ASSERT_TRUE(request.Unpack(data.get(), size));
            CompanionMessage reply = request;
            reply.senderKind = 3;
            reply.status = m_answer == Answer::Failure ? 0 : 1;
            if (m_answer == Answer::OtherId)
                reply.messageId += 1;
            std::vector<BYTE> record = reply.Pack();
            if (m_answer == Answer::Short)
                record.resize(19);
            CRegistryKey replyKey;
            replyKey.Open(HKEY_CURRENT_USER, (std::wstring(kBase) + L"\\SUBREPLY").c_str());
            replyKey.WriteBinary(L"DATA", record.data(), static_cast<DWORD>(record.size()));
        }
    }

    Answer m_answer;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

class FakePeerManager : public CSenderProcessManager {
public:
    BOOL EnsurePeerRunning() override
    {
        ++ensureCalls;
        return TRUE;
    }
    bool IsPeerRunning() override { return peerRunning; }

    std::atomic<int> ensureCalls{0};
    bool peerRunning = true;
};

class CompanionSendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_manager.Configure(L"Pixory Keystone", L"PixorySteward Keystone", kPeerKey, L"PixoryStewardKeystone10.exe",
                            1, 3);
        // Let the reply watch settle before the first request.
        std::this_thread::sleep_for(500ms);
    }
    void TearDown() override { m_manager.CloseChannel(); }

    testing_support::ScopedUserHome m_home;
    FakePeerManager m_manager;
};

TEST_F(CompanionSendTest, TheReplyRuleDecidesTheSend)
{
    struct Case {
        FakeCompanion::Answer answer;
        BOOL result;
        int requests;
    };
    const Case cases[] = {
        {FakeCompanion::Answer::Success, TRUE, 1},
        {FakeCompanion::Answer::Failure, FALSE, 1},
        {FakeCompanion::Answer::OtherId, FALSE, 3},
        {FakeCompanion::Answer::Short, FALSE, 3},
    };
    for (const Case& c : cases) {
        FakeCompanion companion(c.answer);
        EXPECT_EQ(m_manager.Send(1, FALSE, nullptr, nullptr, 0), c.result);
        EXPECT_EQ(companion.Requests(), c.requests);
    }
}

TEST_F(CompanionSendTest, NoAttemptWhenThePeerIsNotRunningOrTheSendIsCancelled)
{
    FakeCompanion companion(FakeCompanion::Answer::Success);
    m_manager.peerRunning = false;
    EXPECT_FALSE(m_manager.Send(2, FALSE, nullptr, nullptr, 0));
    m_manager.peerRunning = true;
    std::atomic<LONG> cancel{1};
    EXPECT_FALSE(m_manager.Send(2, FALSE, &cancel, nullptr, 0));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(companion.Requests(), 0);
    EXPECT_EQ(m_manager.ensureCalls.load(), 0);
}

// A manager whose sends are recorded and held until the test lets them go
// or the link is stopped.
class HeldSendManager : public CSenderProcessManager {
public:
    BOOL Send(DWORD messageId, BOOL, const std::atomic<LONG>* cancel, const BYTE*, DWORD) override
    {
        std::unique_lock guard(lock);
        sent.push_back(messageId);
        changed.notify_all();
        // The link's quit flag has no way to wake this wait; look at it often.
        while (!released && !(cancel && cancel->load() != 0))
            changed.wait_for(guard, 5ms);
        return TRUE;
    }
    BOOL EnsurePeerRunning() override { return TRUE; }
    bool IsPeerRunning() override { return true; }

    void Release()
    {
        std::lock_guard guard(lock);
        released = true;
        changed.notify_all();
    }
    bool WaitForSent(std::size_t count)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, 5s, [&] { return sent.size() >= count; });
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<DWORD> sent;
    bool released = false;
};

class CompanionLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(OpenThreadLibOnce(), 0u);
    }

    void StartLink()
    {
        ASSERT_TRUE(m_link.Start(L"Pixory Keystone", L"PixorySteward Keystone", kPeerKey,
                                 L"PixoryStewardKeystone10.exe", 1, 3));
    }

    testing_support::ScopedUserHome m_home;
    HeldSendManager m_manager;
    CompanionLink m_link{m_manager};
};

TEST_F(CompanionLinkTest, MessagesPostedWhileTheWorkerIsBusyAreSentOldestFirst)
{
    EXPECT_FALSE(m_link.Post(1)) << "not running yet";
    StartLink();
    ASSERT_TRUE(m_link.Post(1));
    ASSERT_TRUE(m_manager.WaitForSent(1));
    EXPECT_TRUE(m_link.Post(4));
    EXPECT_TRUE(m_link.Post(2));
    EXPECT_TRUE(m_link.Post(4));
    m_manager.Release();
    ASSERT_TRUE(m_manager.WaitForSent(4));
    EXPECT_EQ(m_manager.sent, (std::vector<DWORD>{1, 4, 2, 4}));
    m_link.Stop();
    EXPECT_FALSE(m_link.Post(1));
}

TEST_F(CompanionLinkTest, StoppingDropsQueuedMessagesUnsent)
{
    StartLink();
    ASSERT_TRUE(m_link.Post(1));
    ASSERT_TRUE(m_manager.WaitForSent(1));
    m_link.Post(2);
    m_link.Post(4);
    m_link.Stop();
    EXPECT_EQ(m_link.QueuedCount(), 0u);
    EXPECT_EQ(m_manager.sent, (std::vector<DWORD>{1}));
    EXPECT_FALSE(m_link.IsRunning());
}

// Stopping the companion never signals a process this program did not start,
// even one that runs the companion's very file.
TEST(PeerProcessTest, OnlyThePeerThisProgramStartedIsEverKilled)
{
    testing_support::ScopedTempDir folder;
    const fs::path program = folder / "PixoryStewardKeystone10.exe";
    fs::copy_file("/proc/self/exe", program);
    fs::permissions(program, fs::perms::owner_all);
    testing_support::ScopedEnv peerChild(kPeerChildVariable, "1");

    PeerProcess someoneElse(program);
    ASSERT_TRUE(someoneElse.Start({}));
    PeerProcess peer(program);
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(peer.IsRunning()) << "found by its program file";

    // The "/kill" start fails; the process found by its file is not ours.
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(peer.Start({"/kill"}));
    EXPECT_FALSE(peer.KillStartedPeer());
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(someoneElse.IsRunning());

    fs::permissions(program, fs::perms::owner_all);
    ASSERT_TRUE(peer.Start({}));
    EXPECT_TRUE(peer.KillStartedPeer());
    EXPECT_TRUE(someoneElse.KillStartedPeer());
    EXPECT_FALSE(PeerProcess(folder / "missing.exe").Start({}));
}

}  // namespace
