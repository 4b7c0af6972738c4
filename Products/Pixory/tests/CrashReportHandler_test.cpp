// The crash handler in child processes: this test executable runs again with
// PIXORY_CRASH_CHILD naming what the child does.
#include "app/crash/CrashReportHandler.h"
#include "testing/ChildProcess.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::ChildProcess;

constexpr char kChildVariable[] = "PIXORY_CRASH_CHILD";
constexpr char kOutVariable[] = "PIXORY_CRASH_OUT";

sigjmp_buf g_recoveryPoint;
volatile sig_atomic_t g_insideGuardedCall = 0;

// What a plug-in guard does: a fault inside its call returns to its
// recovery point; any other fault is left to the crash handler.
void GuardHook(int, siginfo_t*, void*)
{
    if (g_insideGuardedCall)
        siglongjmp(g_recoveryPoint, 1);
}

volatile char* UnmappedPage()
{
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return static_cast<volatile char*>(page);
}

int RunChild(const std::string& job)
{
    const fs::path out = std::getenv(kOutVariable);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (job == "wait") {
        SetCrashFilter(CrashFilter::WriteCrashDump);
        std::ofstream(out / "ready") << "ready";
        std::this_thread::sleep_for(30s);
        return 1;
    }
    if (job == "fault") {
        SetCrashFilter(CrashFilter::WriteCrashDumpAfterCleanup);
        volatile char* page = UnmappedPage();
        std::ofstream(out / "address") << static_cast<const void*>(const_cast<char*>(page));
        page[0] = 1;
        return 1;
    }
    if (job == "off") {
        SetCrashFilter(CrashFilter::WriteCrashDump);
        SetCrashFilter(CrashFilter::None);
        ::raise(SIGSEGV);
        return 1;
    }
    if (job == "guarded") {
        SetCrashFilter(CrashFilter::WriteCrashDump);
        SetFaultGuardHook(&GuardHook);
        volatile char* page = UnmappedPage();
        if (sigsetjmp(g_recoveryPoint, 1) == 0) {
            g_insideGuardedCall = 1;
            page[0] = 1;
            return 1;
        }
        g_insideGuardedCall = 0;
        return 0;
    }
    return 2;
}

const bool g_childRan = [] {
    if (const char* job = std::getenv(kChildVariable))
        _exit(RunChild(job));
    return false;
}();

class CrashReportHandlerTest : public ::testing::Test {
protected:
    std::unique_ptr<ChildProcess> Run(const std::string& job)
    {
        return std::make_unique<ChildProcess>(std::vector<std::string>{
            std::string(kChildVariable) + "=" + job, std::string(kOutVariable) + "=" + m_out.Path().string()});
    }

    std::vector<fs::path> Reports() const
    {
        std::vector<fs::path> reports;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(CrashReportFolder(), error)) {
            if (entry.path().extension() == ".dmp")
                reports.push_back(entry.path());
        }
        return reports;
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    testing_support::ScopedUserHome m_home;
    testing_support::ScopedTempDir m_out;
};

TEST_F(CrashReportHandlerTest, ASignalledProcessLeavesANamedReportAndStillEndsByTheSignal)
{
    auto child = Run("wait");
    for (int i = 0; i < 2000 && !fs::exists(m_out / "ready"); ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(fs::exists(m_out / "ready"));
    const std::time_t before = std::time(nullptr);
    const pid_t pid = child->Pid();
    child->Signal(SIGSEGV);
    int status = 0;
    ASSERT_TRUE(child->Wait(status, 20s));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV);

    const std::vector<fs::path> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const std::regex pattern(R"(Pixory Keystone_10\.0\.0\.0_(\d{4})-(\d{2})-(\d{2})_(\d{2})-(\d{2})-(\d{2})_)" +
                             std::to_string(pid) + R"(_\d+\.dmp)");
    std::smatch parts;
    const std::string name = reports.front().filename().string();
    ASSERT_TRUE(std::regex_match(name, parts, pattern)) << name;
    std::tm stamp{};
    stamp.tm_year = std::stoi(parts[1]) - 1900;
    stamp.tm_mon = std::stoi(parts[2]) - 1;
    stamp.tm_mday = std::stoi(parts[3]);
    stamp.tm_hour = std::stoi(parts[4]);
    stamp.tm_min = std::stoi(parts[5]);
    stamp.tm_sec = std::stoi(parts[6]);
    stamp.tm_isdst = -1;
    EXPECT_LE(std::abs(std::difftime(std::mktime(&stamp), before)), 30.0) << "the name holds the local time";

    const std::string report = Read(reports.front());
    EXPECT_NE(report.find("Signal: 11 (SIGSEGV)"), std::string::npos) << report;
    EXPECT_NE(report.find("Backtrace:\n"), std::string::npos);
    EXPECT_FALSE(TakePendingCrashNotice()) << "the plain filter leaves no notice";
}

TEST_F(CrashReportHandlerTest, AFaultUnderTheAfterCleanupFilterLeavesTheAddressAndANoticeForTheNextStart)
{
    auto child = Run("fault");
    int status = 0;
    ASSERT_TRUE(child->Wait(status, 20s));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV);
    const std::vector<fs::path> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = Read(reports.front());
    EXPECT_NE(report.find("Address: " + Read(m_out / "address")), std::string::npos) << report;
    EXPECT_TRUE(TakePendingCrashNotice());
    EXPECT_FALSE(TakePendingCrashNotice());
}

TEST_F(CrashReportHandlerTest, NoReportWithoutAFilterOrForAFaultTheGuardTakes)
{
    int status = 0;
    auto off = Run("off");
    ASSERT_TRUE(off->Wait(status, 20s));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV);

    auto guarded = Run("guarded");
    EXPECT_EQ(guarded->ExitCode(20s), 0);
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
