// The program started as a user starts it: real processes of the built
// program on the off-screen display, each test with a user home of its own.
#include "common/product/ProductIdentity.h"
#include "common/registry/RegistryKey.h"
#include "platform/UserFolders.h"
#include "ProgramTestSupport.h"
#include "testing/ProgramProcess.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::ProgramProcess;

using namespace program_test;

class ProgramStartTest : public ProgramTest {};

TEST_F(ProgramStartTest, AnEmptyCommandLineStartsRunsAndEndsCleanly)
{
    auto first = Start();
    ASSERT_TRUE(first->WaitForError(kStartupComplete)) << first->StandardError();
    EXPECT_EQ(CrashDetected(), 1u) << "a run in progress is marked";
    EXPECT_TRUE(first->Running());
    EXPECT_TRUE(first->WaitForError("Plug-in host ready with "))
        << "the first window group starts the plug-in host beside the program";
    EXPECT_EQ(first->StandardError().find("ready with 0 modules"), std::string::npos) << first->StandardError();

    KillRunningInstance(*first);
    EXPECT_EQ(CrashDetected(), 0u) << "a clean exit clears the mark";
}

TEST_F(ProgramStartTest, AfterACrashOnlyStaleTableFilesInThePrivateTempFolderGo)
{
    const fs::path temp = zvk::platform::RuntimeFolder();
    ASSERT_FALSE(temp.empty());
    const fs::path outside = m_out / "outside.dbf";
    std::ofstream(temp / "stale.dbf") << "x";
    std::ofstream(temp / "STALE.CDX") << "x";
    std::ofstream(temp / "keep.txt") << "x";
    std::ofstream(outside) << "x";
    fs::create_symlink(outside, temp / "link.fpt");
    SetCrashDetected(1);

    auto first = Start();
    ASSERT_TRUE(first->WaitForError(kStartupComplete)) << first->StandardError();
    EXPECT_FALSE(fs::exists(temp / "stale.dbf"));
    EXPECT_FALSE(fs::exists(temp / "STALE.CDX"));
    EXPECT_FALSE(fs::is_symlink(temp / "link.fpt")) << "the link itself goes";
    EXPECT_TRUE(fs::exists(outside)) << "what a link names is never deleted";
    EXPECT_TRUE(fs::exists(temp / "keep.txt"));
    KillRunningInstance(*first);
}

TEST_F(ProgramStartTest, ALaterStartHandsItsLineToTheRunningOne)
{
    auto first = Start({"/tray"});
    ASSERT_TRUE(first->WaitForError(kStartupComplete)) << first->StandardError();

    const fs::path folder = m_out / "pictures";
    fs::create_directory(folder);
    auto second = Start({folder.string()});
    EXPECT_EQ(second->ExitCode(kExitBound), 0) << second->StandardError();
    EXPECT_EQ(second->StandardError().find(kStartupComplete), std::string::npos) << "a later start never starts up";
    EXPECT_TRUE(first->Running()) << "a forwarded folder keeps the running instance";
    KillRunningInstance(*first);
}

TEST_F(ProgramStartTest, TrayStartKeepsRunningUntilKilled)
{
    auto first = Start({"/tray"});
    ASSERT_TRUE(first->WaitForError(kStartupComplete)) << first->StandardError();
    EXPECT_TRUE(first->Running());
    KillRunningInstance(*first);
}

TEST_F(ProgramStartTest, KillAsTheFirstStartEndsBeforeStartUpCompletes)
{
    SetCrashDetected(1);
    auto first = Start({"/KILL"});
    EXPECT_EQ(first->ExitCode(kExitBound), 0) << first->StandardError();
    EXPECT_EQ(first->StandardError().find(kStartupComplete), std::string::npos);
    EXPECT_EQ(CrashDetected(), 0u) << "a first instance ended by /kill clears the mark";
}

TEST_F(ProgramStartTest, AMissingOrMalformedLanguageModuleEndsStartUpWithAMessage)
{
    struct Case {
        const wchar_t* languageId;
        const char* message;
    };
    for (const Case& c : {Case{L"1031", "is missing or damaged"}, Case{L"../1033", "is not a number"},
                          Case{L"70000", "is not a number"}}) {
        SCOPED_TRACE(testing::Message() << c.message);
        {
            CRegistryKey key;
            ASSERT_EQ(key.SetWriteKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zvk Systems\\ResourceLangID"), 0);
            const std::wstring programPath = fs::path(PIXORY_PROGRAM).wstring();
            ASSERT_EQ(key.WriteString(programPath.c_str(), c.languageId), 0);
        }
        auto first = Start();
        EXPECT_EQ(first->ExitCode(kExitBound), 1);
        const std::string error = first->StandardError();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find(kStartupComplete), std::string::npos);
    }
}

}  // namespace
