#include "common/registry/RegKeyMonitor.h"

#include "platform/DebugOutput.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const wchar_t kMailbox[] = L"Software\\Zvk Systems\\Mailbox";

void SetValue(const wchar_t* path, const wchar_t* name, DWORD value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != 0)
        return;
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

// The test executable doubles as the other process: started with
// PIXORY_MONITOR_TEST_CHILD set, it writes into the mailbox and exits before
// any test runs.
int RunChildJob()
{
    if (!std::getenv("PIXORY_MONITOR_TEST_CHILD"))
        return 0;
    SetValue(L"Software\\Zvk Systems\\Mailbox\\Inbox", L"FromChild", 42);
    _exit(0);
}

[[maybe_unused]] const int kChildJob = RunChildJob();

struct Counter {
    std::atomic<int> calls{0};
    std::atomic<bool> throwFirst{false};

    static void Callback(void* argument)
    {
        auto* self = static_cast<Counter*>(argument);
        int call = ++self->calls;
        if (call == 1 && self->throwFirst)
            throw std::runtime_error("mailbox reader failed");
    }

    bool WaitFor(int count, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) const
    {
        auto deadline = Clock::now() + limit;
        while (calls < count && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return calls >= count;
    }
};

class RegKeyMonitorTest : public ::testing::Test {
protected:
    testing_support::ScopedUserHome m_home;
    Counter m_counter;
    RegKeyMonitor m_monitor;

    void SetUp() override { SetValue(kMailbox, L"Created", 1); }
    void TearDown() override { m_monitor.Stop(); }

    // Changes made before the watching thread has asked for its first
    // notification are not seen; give it the moment it needs.
    void StartOnMailbox()
    {
        ASSERT_TRUE(m_monitor.Start(HKEY_CURRENT_USER, kMailbox, &Counter::Callback, &m_counter));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
};

TEST_F(RegKeyMonitorTest, AWriteTwoLevelsDownCallsOnce)
{
    StartOnMailbox();
    SetValue(L"Software\\Zvk Systems\\Mailbox\\A\\B", L"v", 1);
    ASSERT_TRUE(m_counter.WaitFor(1));
    // The key creation and the value came as one burst; at most the one
    // more call the monitor re-arms for. Quiet afterwards.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int settled = m_counter.calls;
    EXPECT_LE(settled, 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(m_counter.calls, settled);

    // Once re-armed, a single value write calls exactly once.
    int before = m_counter.calls;
    SetValue(L"Software\\Zvk Systems\\Mailbox\\A\\B", L"v", 2);
    ASSERT_TRUE(m_counter.WaitFor(before + 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(m_counter.calls, before + 1);
}

TEST_F(RegKeyMonitorTest, AddingAndDeletingSubKeysCalls)
{
    StartOnMailbox();
    HKEY mailbox = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kMailbox, 0, KEY_ALL_ACCESS, &mailbox), ERROR_SUCCESS);
    HKEY child = nullptr;
    ASSERT_EQ(RegCreateKeyExW(mailbox, L"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr), 0);
    RegCloseKey(child);
    ASSERT_TRUE(m_counter.WaitFor(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int before = m_counter.calls;
    ASSERT_EQ(RegDeleteKeyW(mailbox, L"New"), ERROR_SUCCESS);
    EXPECT_TRUE(m_counter.WaitFor(before + 1));
    RegCloseKey(mailbox);
}

TEST_F(RegKeyMonitorTest, StopIsPromptAndFinal)
{
    StartOnMailbox();
    auto started = Clock::now();
    m_monitor.Stop();
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1000));
    EXPECT_FALSE(m_monitor.IsRunning());
    SetValue(kMailbox, L"After", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(m_counter.calls, 0);
    m_monitor.Stop();  // again: nothing to do
}

TEST_F(RegKeyMonitorTest, DestroyingARunningMonitorStopsItsThread)
{
    {
        RegKeyMonitor monitor;
        ASSERT_TRUE(monitor.Start(HKEY_CURRENT_USER, kMailbox, &Counter::Callback, &m_counter));
    }
    SetValue(kMailbox, L"AfterDestruction", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(m_counter.calls, 0);
}

TEST_F(RegKeyMonitorTest, AMissingKeyIsNotWaitedFor)
{
    ASSERT_TRUE(m_monitor.Start(HKEY_CURRENT_USER, L"Software\\Not Yet", &Counter::Callback, &m_counter));
    // The watching thread looks for the key once, when it starts; give it
    // time to have looked (a slow start could otherwise find the key).
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SetValue(L"Software\\Not Yet", L"v", 1);  // created after the thread looked: not seen
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(m_counter.calls, 0);
    auto started = Clock::now();
    m_monitor.Stop();
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1000));
}

TEST_F(RegKeyMonitorTest, StartRefusesBadArguments)
{
    EXPECT_FALSE(m_monitor.Start(nullptr, kMailbox, &Counter::Callback, &m_counter));
    EXPECT_FALSE(m_monitor.Start(HKEY_CURRENT_USER, nullptr, &Counter::Callback, &m_counter));
    std::wstring tooLong(260, L'k');
    EXPECT_FALSE(m_monitor.Start(HKEY_CURRENT_USER, tooLong.c_str(), &Counter::Callback, &m_counter));
    EXPECT_FALSE(m_monitor.IsRunning());
}

TEST_F(RegKeyMonitorTest, AThrowingCallbackIsTracedAndWatchingGoesOn)
{
    std::mutex lock;
    std::wstring traced;
    zvk::platform::SetDebugOutputHook([&](const std::wstring& text) {
        std::lock_guard guard(lock);
        traced += text;
    });
    m_counter.throwFirst = true;
    StartOnMailbox();
    SetValue(kMailbox, L"First", 1);
    ASSERT_TRUE(m_counter.WaitFor(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SetValue(kMailbox, L"Second", 1);
    EXPECT_TRUE(m_counter.WaitFor(2));
    m_monitor.Stop();
    zvk::platform::SetDebugOutputHook(nullptr);
    std::lock_guard guard(lock);
    EXPECT_NE(traced.find(L"mailbox reader failed"), std::wstring::npos);
}

TEST_F(RegKeyMonitorTest, AWriteOfAnotherProcessWakesTheMonitorWithinASecond)
{
    StartOnMailbox();
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    environment.emplace_back("PIXORY_MONITOR_TEST_CHILD=1");
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto written = Clock::now();
    ASSERT_TRUE(m_counter.WaitFor(1, std::chrono::milliseconds(3000)));
    EXPECT_LT(Clock::now() - written, std::chrono::milliseconds(1000));

    HKEY inbox = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Zvk Systems\\Mailbox\\Inbox", 0, KEY_READ, &inbox), 0);
    DWORD value = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueExW(inbox, L"FromChild", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), 0);
    EXPECT_EQ(value, 42u);
    RegCloseKey(inbox);
}

}  // namespace
