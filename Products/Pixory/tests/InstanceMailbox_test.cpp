#include "app/instance/InstanceMailbox.h"
#include "RecordingActions.h"
#include "common/product/ProductIdentity.h"
#include "common/registry/RegistryKey.h"
#include "common/text/StringTable.h"
#include "platform/Sync.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::wstring kMailboxKey = std::wstring(product::kProductKey) + L"\\Mbx";

void WriteLine(const wchar_t* name, const wchar_t* line)
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, kMailboxKey.c_str());
    ASSERT_EQ(key.WriteString(name, line), 0);
}

int PendingLines()
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, kMailboxKey.c_str());
    StringTable names;
    names.SetOwnsElements(TRUE);
    key.EnumValueNames(names);
    return names.GetCount();
}

// A later start of the program, handing its line over as another process
// would; on another thread, since the instance lock belongs to this one.
bool HandOver(const wchar_t* commandLine)
{
    bool delivered = false;
    std::thread start([&] {
        InstanceMailbox second;
        // Generous on a loaded machine; a delivered line ends the wait early.
        second.handOverTimeoutMs = 30000;
        second.CheckSingleInstance(product::kProductKey, commandLine);
        delivered = !second.isFirstInstance && second.lineDelivered;
    });
    start.join();
    return delivered;
}

template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = 30000ms)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class InstanceMailboxTest : public ::testing::Test {
protected:
    testing_support::ScopedUserHome m_home;
    RecordingActions m_actions;
};

TEST_F(InstanceMailboxTest, VerbsOfTheLineDecideWhatRuns)
{
    struct Case {
        const wchar_t* line;
        int result;
        const wchar_t* calls;
    };
    const Case cases[] = {
        {L"[cmd-line(\"/a.jpg\")]", 1, L"Files(/a.jpg)"},
        {L"[CMD-LINE(\"/a (1).jpg\")]", 1, L"Files(/a (1).jpg)"},
        {L"[cmd-line()]", 1, L"Manage"},
        {L"[cmd-line(   )]", 1, L"Bad(   )"},
        {L"[edit(\"/a.jpg\")]", 0, L""},
        {L"[open(\"/a.jpg\" \"/b.jpg\")]", 1, L"Open(/a.jpg,/b.jpg)"},
        {L"[open -noadd -viewall(\"/a.jpg\")]", 1, L"Open(/a.jpg;all)"},
        {L"[openx(\"/a.jpg\")]", 1, L"Open(/a.jpg)"},
        {L"[Open(\"/a.jpg\")]", 0, L""},
        {L"[open(/a.jpg)]", 0, L""},
        {L"[print(\"/a.jpg\")]", 0, L""},
        {L"cmd-line(\"/a.jpg\")", 0, L""},
        {L"[cmd-line\"/a.jpg\"]", 0, L""},
        {L"[cmd-line(\"/a.jpg\"]", 0, L""},
        {L"(x)[cmd-line(\"/a.jpg\")]", 0, L""},
        {L"[cmd-line-and-a-much-longer-tail(\"/a.jpg\")]", 0, L""},
    };
    for (const Case& c : cases) {
        RecordingActions actions;
        InstanceMailbox mailbox;
        mailbox.SetActions(&actions);
        EXPECT_EQ(mailbox.DispatchMailboxCommand(c.line), c.result) << c.line;
        EXPECT_EQ(actions.Calls(), c.calls) << c.line;
    }
}

TEST_F(InstanceMailboxTest, OpenSwitchesOverrideTheViewerOptions)
{
    struct Case {
        DWORD startupMode;
        BOOL viewAll;
        const wchar_t* verb;
        const wchar_t* calls;
    };
    const Case cases[] = {
        {2, 0, L"open", L"Open(/a.jpg,/b.jpg;add)"},
        {0, 0, L"open", L"Open(/a.jpg,/b.jpg)"},
        {0, 1, L"open", L"Open(/a.jpg,/b.jpg;all)"},
        {0, 0, L"open -add -viewall", L"Open(/a.jpg,/b.jpg;add;all)"},
        {2, 1, L"open -add -noadd -viewall -noviewall", L"Open(/a.jpg,/b.jpg)"},
    };
    for (const Case& c : cases) {
        RecordingActions actions;
        actions.viewerStartupMode = c.startupMode;
        actions.viewerViewAll = c.viewAll;
        InstanceMailbox mailbox;
        mailbox.SetActions(&actions);
        EXPECT_EQ(mailbox.OpenFromMailbox(c.verb, L"\"/a.jpg\" \"/b.jpg\""), 1) << c.verb;
        EXPECT_EQ(actions.Calls(), c.calls) << c.verb;
    }
    RecordingActions noViewer;
    noViewer.viewerExists = false;
    InstanceMailbox mailbox;
    mailbox.SetActions(&noViewer);
    EXPECT_EQ(mailbox.OpenFromMailbox(L"open", L"\"/a.jpg\""), 0);
}

TEST_F(InstanceMailboxTest, ABusyProgramRefusesLinesWithItsMessage)
{
    InstanceMailbox mailbox;
    mailbox.SetActions(&m_actions);
    mailbox.commandsBlocked = 1;
    EXPECT_EQ(mailbox.DispatchMailboxCommand(L"[cmd-line(\"/a.jpg\")]"), 0);
    EXPECT_EQ(m_actions.Calls(), L"Busy");
}

TEST_F(InstanceMailboxTest, LinesQueuedDuringStartUpReplayInOrderThenGoToTheTrayWindow)
{
    WriteLine(L"1", L"[cmd-line(\"/stale.jpg\")]");
    InstanceMailbox mailbox;
    mailbox.SetActions(&m_actions);
    std::vector<std::wstring> posted;
    std::mutex postedLock;
    mailbox.SetLinePoster([&](const std::wstring& line) {
        std::lock_guard guard(postedLock);
        posted.push_back(line);
        return true;
    });
    mailbox.CheckSingleInstance(product::kProductKey, L"");
    ASSERT_TRUE(mailbox.isFirstInstance);
    EXPECT_EQ(PendingLines(), 0) << "lines of an earlier run are deleted unread";

    ASSERT_TRUE(HandOver(L"\"/a.jpg\""));
    ASSERT_TRUE(HandOver(L"\"/b.jpg\""));
    mailbox.ReplayInstanceMailbox();
    EXPECT_EQ(m_actions.Calls(), L"Files(/a.jpg)|Files(/b.jpg)");

    ASSERT_TRUE(HandOver(L"\"/c.jpg\""));
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard guard(postedLock);
        return posted.size() == 1;
    }));
    EXPECT_EQ(posted.front(), L"[cmd-line(\"/c.jpg\")]");
    mailbox.CloseInstanceMailbox();
}

TEST_F(InstanceMailboxTest, LinesStillQueuedAtCloseAreDispatched)
{
    InstanceMailbox mailbox;
    mailbox.SetActions(&m_actions);
    mailbox.CheckSingleInstance(product::kProductKey, L"/kill");
    ASSERT_TRUE(mailbox.isFirstInstance);
    ASSERT_TRUE(HandOver(L"/photos"));
    mailbox.CloseInstanceMailbox();
    EXPECT_EQ(m_actions.Calls(), L"Photos");
}

// A line written while the reader is between two watches raises no change
// the reader sees; the writer writes it anew until it is taken.
TEST_F(InstanceMailboxTest, ALineWrittenWhileTheReaderWasNotWatchingIsStillTaken)
{
    InstanceMailbox mailbox;
    mailbox.SetActions(&m_actions);
    std::vector<std::wstring> posted;
    std::mutex postedLock;
    mailbox.SetLinePoster([&](const std::wstring& line) {
        std::lock_guard guard(postedLock);
        posted.push_back(line);
        return true;
    });
    mailbox.CheckSingleInstance(product::kProductKey, L"");
    ASSERT_TRUE(mailbox.isFirstInstance);
    mailbox.ReplayInstanceMailbox();
    mailbox.monitor.Stop();

    auto delivered = std::async(std::launch::async, [] { return HandOver(L"\"/late.jpg\""); });
    ASSERT_TRUE(WaitUntil([] { return PendingLines() == 1; }));
    ASSERT_TRUE(mailbox.monitor.Start(HKEY_CURRENT_USER, mailbox.keyPath.c_str(),
                                      &InstanceMailbox::OnInstanceMailboxChanged, &mailbox));
    EXPECT_TRUE(delivered.get());
    {
        std::lock_guard guard(postedLock);
        EXPECT_EQ(posted, std::vector<std::wstring>{L"[cmd-line(\"/late.jpg\")]"});
    }
    mailbox.CloseInstanceMailbox();
}

// The first instance holds the lock on another thread, as another process
// would; this thread is then a second start.
class LockHolder {
public:
    LockHolder()
    {
        m_thread = std::thread([this] {
            HANDLE mutex = CreateMutexW(nullptr, TRUE, kInstanceMutexName);
            m_held.set_value();
            m_release.get_future().wait();
            ReleaseMutex(mutex);
            CloseHandle(mutex);
        });
        m_held.get_future().wait();
    }
    ~LockHolder()
    {
        m_release.set_value();
        m_thread.join();
    }

private:
    std::promise<void> m_held;
    std::promise<void> m_release;
    std::thread m_thread;
};

TEST_F(InstanceMailboxTest, ASecondStartThatCannotHandItsLineOverSaysSoAndLeavesNothingBehind)
{
    LockHolder firstInstance;
    {
        // The first instance never becomes ready to read.
        InstanceMailbox second;
        second.handOverTimeoutMs = 300;
        second.CheckSingleInstance(product::kProductKey, L"\"/a.jpg\"");
        EXPECT_FALSE(second.isFirstInstance);
        EXPECT_FALSE(second.lineDelivered);
    }
    {
        // Its turn comes, but no one takes the line out.
        HANDLE semaphore = CreateSemaphoreW(nullptr, 1, 1, kAllowWriteSemaphoreName);
        ASSERT_NE(semaphore, nullptr);
        InstanceMailbox second;
        second.handOverTimeoutMs = 700;
        second.CheckSingleInstance(product::kProductKey, L"\"/a.jpg\"");
        EXPECT_FALSE(second.lineDelivered);
        EXPECT_EQ(PendingLines(), 0) << "an undelivered line is taken back";
        EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0) << "the writer's turn is given back";
        CloseHandle(semaphore);
    }
}

}  // namespace
