#pragma once
// Real processes of the built program on the off-screen display, each test
// with a user home of its own.
#include "common/product/ProductIdentity.h"
#include "common/registry/RegistryKey.h"
#include "testing/ProgramProcess.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace program_test {

using namespace std::chrono_literals;
using testing_support::ProgramProcess;

inline constexpr char kStartupComplete[] = "Startup complete.";
inline constexpr auto kExitBound = 30s;

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest()
        : m_machine("PIXORY_MACHINE_REGISTRY", (m_out / "machine.db").string()),
          m_trace("PIXORY_DEBUG_OUTPUT", "1"),
          m_display("QT_QPA_PLATFORM", "offscreen")
    {
    }

    std::unique_ptr<ProgramProcess> Start(const std::vector<std::string>& arguments = {})
    {
        auto process = std::make_unique<ProgramProcess>(PIXORY_PROGRAM, arguments, m_out.Path());
        EXPECT_TRUE(process->Started());
        return process;
    }

    // Ends a running first instance the way a user can: a second start
    // with "/kill", which hands its line over and ends.
    void KillRunningInstance(ProgramProcess& first)
    {
        EXPECT_EQ(Start({"/kill"})->ExitCode(kExitBound), 0);
        EXPECT_EQ(first.ExitCode(kExitBound), 0) << first.StandardError();
    }

    static DWORD CrashDetected()
    {
        CRegistryKey key;
        key.SetReadKey(HKEY_CURRENT_USER, product::kProductKey);
        return key.ReadDword(L"CrashDetected", 0xFFFF);
    }

    static void SetCrashDetected(DWORD value)
    {
        CRegistryKey key;
        ASSERT_EQ(key.SetWriteKey(HKEY_CURRENT_USER, product::kProductKey), 0);
        ASSERT_EQ(key.WriteDword(L"CrashDetected", value), 0);
    }

    testing_support::ScopedUserHome m_home;
    testing_support::ScopedTempDir m_out;
    testing_support::ScopedEnv m_machine;
    testing_support::ScopedEnv m_trace;
    testing_support::ScopedEnv m_display;
};

}  // namespace program_test
