// Starts of the program in real processes: this test executable runs again
// as each start, with its part chosen by PIXORY_MAILBOX_CHILD.
#include "app/instance/InstanceMailbox.h"
#include "RecordingActions.h"
#include "common/product/ProductIdentity.h"
#include "platform/CodePages.h"
#include "testing/ChildProcess.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::ChildProcess;

constexpr char kChildVariable[] = "PIXORY_MAILBOX_CHILD";
constexpr char kLineVariable[] = "PIXORY_MAILBOX_LINE";
constexpr char kOutVariable[] = "PIXORY_MAILBOX_OUT";
constexpr char kExpectVariable[] = "PIXORY_MAILBOX_EXPECT";
constexpr char kSlowStartVariable[] = "PIXORY_MAILBOX_SLOW_START";

// Exit codes of a child start.
constexpr int kHandedOver = 0;
constexpr int kServed = 10;
constexpr int kNotHandedOver = 3;
constexpr int kServedTooFew = 4;

const char* Variable(const char* name, const char* fallback = "")
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

void WriteMarker(const fs::path& path, const std::string& text = {})
{
    const fs::path temporary = path.string() + ".tmp";
    std::ofstream(temporary) << text;
    fs::rename(temporary, path);
}

// One start of the program: a second start hands its line over and ends; the
// first start serves lines, as the tray window would, until it has run the
// expected number, and records what they asked for.
int RunStart()
{
    const fs::path out = Variable(kOutVariable);
    const std::size_t expected = std::strtoul(Variable(kExpectVariable, "0"), nullptr, 10);
    const int slowStartMs = std::atoi(Variable(kSlowStartVariable, "0"));

    InstanceMailbox mailbox;
    RecordingActions actions;
    mailbox.SetActions(&actions);
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<std::wstring> posted;
    mailbox.SetLinePoster([&](const std::wstring& line) {
        std::lock_guard guard(lock);
        posted.push_back(line);
        arrived.notify_one();
        return true;
    });
    mailbox.CheckSingleInstance(product::kProductKey, Utf8ToWide(Variable(kLineVariable)));
    if (!mailbox.isFirstInstance)
        return mailbox.lineDelivered ? kHandedOver : kNotHandedOver;

    WriteMarker(out / ("first-" + std::to_string(::getpid())));
    std::this_thread::sleep_for(std::chrono::milliseconds(slowStartMs));
    mailbox.ReplayInstanceMailbox();
    WriteMarker(out / "started");

    const auto deadline = std::chrono::steady_clock::now() + 25s;
    while (actions.CallList().size() < expected && std::chrono::steady_clock::now() < deadline) {
        std::unique_lock guard(lock);
        arrived.wait_for(guard, 50ms, [&] { return !posted.empty(); });
        std::deque<std::wstring> lines;
        lines.swap(posted);
        guard.unlock();
        for (const std::wstring& line : lines)
            mailbox.DispatchMailboxCommand(line);
    }
    mailbox.CloseInstanceMailbox();
    std::string received;
    for (const std::wstring& call : actions.CallList())
        received += WideToUtf8(call) + "\n";
    WriteMarker(out / "received", received);
    return actions.CallList().size() == expected ? kServed : kServedTooFew;
}

const bool g_childRan = [] {
    if (std::getenv(kChildVariable))
        _exit(RunStart());
    return false;
}();

class InstanceMailboxProcessesTest : public ::testing::Test {
protected:
    std::unique_ptr<ChildProcess> Start(const std::string& line, std::size_t expected = 0, int slowStartMs = 0)
    {
        return std::make_unique<ChildProcess>(std::vector<std::string>{
            std::string(kChildVariable) + "=1", std::string(kLineVariable) + "=" + line,
            std::string(kOutVariable) + "=" + m_out.Path().string(),
            std::string(kExpectVariable) + "=" + std::to_string(expected),
            std::string(kSlowStartVariable) + "=" + std::to_string(slowStartMs)});
    }

    bool WaitForFile(const std::string& name, std::chrono::milliseconds timeout = 10s) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!fs::exists(m_out / name)) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    int FirstMarkers() const
    {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(m_out.Path()))
            count += entry.path().filename().string().rfind("first-", 0) == 0 ? 1 : 0;
        return count;
    }

    std::string Received() const
    {
        std::ifstream file(m_out / "received");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    testing_support::ScopedUserHome m_home;
    testing_support::ScopedTempDir m_out;
};

TEST_F(InstanceMailboxProcessesTest, LaterStartsHandTheirLinesToTheFirstInArrivalOrder)
{
    auto first = Start("", 3, 1500);
    ASSERT_TRUE(first->Started());
    ASSERT_TRUE(WaitForFile("first-" + std::to_string(first->Pid())));

    // These two arrive while the first is still starting and wait in its queue.
    EXPECT_EQ(Start("\"/one.jpg\"")->ExitCode(20s), kHandedOver);
    EXPECT_EQ(Start("/si \"/two.jpg\"")->ExitCode(20s), kHandedOver);
    ASSERT_TRUE(WaitForFile("started"));
    EXPECT_EQ(Start("/photos")->ExitCode(20s), kHandedOver);

    EXPECT_EQ(first->ExitCode(30s), kServed);
    EXPECT_EQ(Received(), "Files(/one.jpg)\nSelect(/two.jpg)\nPhotos\n");
}

TEST_F(InstanceMailboxProcessesTest, AKilledFirstInstanceDoesNotBlockTheNextStart)
{
    auto killed = Start("", 1);
    ASSERT_TRUE(WaitForFile("first-" + std::to_string(killed->Pid())));
    killed->Signal(SIGKILL);
    int status = 0;
    ASSERT_TRUE(killed->Wait(status, 10s));

    auto next = Start("", 1);
    ASSERT_TRUE(WaitForFile("first-" + std::to_string(next->Pid()))) << "the next start is the first instance";
    EXPECT_EQ(Start("\"/after.jpg\"")->ExitCode(20s), kHandedOver);
    EXPECT_EQ(next->ExitCode(30s), kServed);
    EXPECT_EQ(Received(), "Files(/after.jpg)\n");
}

TEST_F(InstanceMailboxProcessesTest, TwentyStartsAtOnceAllReachOneInstance)
{
    constexpr int kStarts = 21;
    std::vector<std::unique_ptr<ChildProcess>> starts;
    for (int i = 0; i < kStarts; ++i)
        starts.push_back(Start("\"/" + std::to_string(i) + ".jpg\"", kStarts - 1));

    std::set<std::string> expected;
    int served = 0;
    int handedOver = 0;
    for (int i = 0; i < kStarts; ++i) {
        const int code = starts[i]->ExitCode(30s);
        if (code == kServed)
            ++served;
        else if (code == kHandedOver) {
            ++handedOver;
            expected.insert("Files(/" + std::to_string(i) + ".jpg)");
        } else
            ADD_FAILURE() << "start " << i << " ended with " << code;
    }
    EXPECT_EQ(served, 1);
    EXPECT_EQ(handedOver, kStarts - 1);
    EXPECT_EQ(FirstMarkers(), 1);

    std::set<std::string> received;
    std::istringstream lines(Received());
    for (std::string line; std::getline(lines, line);)
        received.insert(line);
    EXPECT_EQ(received, expected);
}

}  // namespace
