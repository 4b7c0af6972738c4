#include "plugins/host/PlugInGuard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

volatile int g_zero = 0;
// Unmapped but not null, so that the sanitizer's null check does not stop
// the test before the processor faults.
volatile int* volatile g_null = reinterpret_cast<int*>(16);

__attribute__((no_sanitize("undefined"))) void DivideByZero()
{
    g_zero = 7 / g_zero;
}

int Recurse(int depth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth == g_zero - 1)
        return frame[0];
    return Recurse(depth + 1) + frame[0];
}

void ReporterExits(int)
{
    _exit(42);
}

}  // namespace

TEST(PlugInGuard, EveryKindOfFaultComesBackAsAResult)
{
    struct Case {
        const char* name;
        void (*call)();
        PlugInFault fault;
        int signal;
    };
    const Case cases[] = {
        {"completes", [] {}, PlugInFault::None, 0},
        {"null write", [] { *g_null = 1; }, PlugInFault::Signal, SIGSEGV},
        {"division by zero", &DivideByZero, PlugInFault::Signal, SIGFPE},
        {"raised", [] { raise(SIGBUS); }, PlugInFault::Signal, SIGBUS},
        {"stack overflow", [] { g_zero = Recurse(0); }, PlugInFault::Signal, SIGSEGV},
        {"exception", [] { throw std::runtime_error("module"); }, PlugInFault::Exception, 0},
        {"not an exception class", [] { throw 7; }, PlugInFault::Exception, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto call = c.call;
        auto run = [&] { call(); };
        EXPECT_EQ(PlugInGuard::Run(run), c.fault);
        if (c.fault == PlugInFault::Signal) {
            EXPECT_EQ(PlugInGuard::LastFaultSignal(), c.signal);
        }
    }
    // The guard is still usable after every fault, and so is the process.
    auto again = [] { *g_null = 1; };
    EXPECT_EQ(PlugInGuard::Run(again), PlugInFault::Signal);
}

TEST(PlugInGuard, NestedCallsCatchTheirOwnFaultsOnEveryThread)
{
    auto worker = [] {
        PlugInFault inner = PlugInFault::None;
        bool outerWentOn = false;
        auto outer = [&] {
            auto faulting = [] { *g_null = 1; };
            inner = PlugInGuard::Run(faulting);
            outerWentOn = true;
        };
        EXPECT_EQ(PlugInGuard::Run(outer), PlugInFault::None);
        EXPECT_EQ(inner, PlugInFault::Signal);
        EXPECT_TRUE(outerWentOn);
    };
    std::thread first(worker);
    std::thread second(worker);
    first.join();
    second.join();
}

using PlugInGuardDeathTest = ::testing::Test;

TEST_F(PlugInGuardDeathTest, AFaultOutsideAGuardedCallStillEndsTheProgram)
{
    PlugInGuard::InstallFaultHandlers();
    EXPECT_DEATH(*g_null = 1, "");
    EXPECT_DEATH(raise(SIGFPE), "");
}

TEST_F(PlugInGuardDeathTest, AnEarlierCrashReporterSeesFaultsOutsideGuardedCalls)
{
    auto program = [] {
        std::signal(SIGSEGV, &ReporterExits);
        PlugInGuard::InstallFaultHandlers();
        auto guarded = [] { *g_null = 1; };
        if (PlugInGuard::Run(guarded) != PlugInFault::Signal)
            _exit(1);
        *g_null = 1;
    };
    EXPECT_EXIT(program(), ::testing::ExitedWithCode(42), "");
}

TEST_F(PlugInGuardDeathTest, ALaterCrashReporterIsChainedAtTheNextGuardedCall)
{
    auto program = [] {
        PlugInGuard::InstallFaultHandlers();
        std::signal(SIGSEGV, &ReporterExits);
        auto guarded = [] { *g_null = 1; };
        if (PlugInGuard::Run(guarded) != PlugInFault::Signal)
            _exit(1);
        *g_null = 1;
    };
    EXPECT_EXIT(program(), ::testing::ExitedWithCode(42), "");
}
