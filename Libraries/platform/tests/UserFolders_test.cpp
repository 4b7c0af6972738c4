#include "platform/UserFolders.h"

#include "platform/LastError.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::ScopedTempDir;
using testing_support::ScopedUserHome;

TEST(UserFolders, FollowTheXdgVariablesAndFallBackBelowHome)
{
    ScopedUserHome home;
    EXPECT_EQ(zvk::platform::HomeFolder(), home.Home());
    EXPECT_EQ(zvk::platform::ConfigHome(), home.Home() / ".config");
    EXPECT_EQ(zvk::platform::DataHome(), home.Home() / ".local/share");
    EXPECT_EQ(zvk::platform::CacheHome(), home.Home() / ".cache");
    // Unset or relative values are not used.
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(zvk::platform::ConfigHome(), home.Home() / ".config");
    EXPECT_EQ(zvk::platform::CacheHome(), home.Home() / ".cache");
}

TEST(UserFolders, TheRuntimeFolderIsCreatedPrivate)
{
    ScopedUserHome home;
    const fs::path runtime = zvk::platform::RuntimeFolder();
    EXPECT_EQ(runtime, fs::path(std::getenv("XDG_RUNTIME_DIR")) / "pixory");
    struct stat info {};
    ASSERT_EQ(lstat(runtime.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(zvk::platform::RuntimeFolder(), runtime);  // found again, not recreated
}

TEST(UserFolders, WithoutXdgRuntimeDirTheRuntimeFolderIsBelowTmpdirWithTheUid)
{
    ScopedTempDir temp;
    ScopedEnv tmpdir("TMPDIR", temp.Path().string());
    ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    EXPECT_EQ(zvk::platform::RuntimeFolder(), temp.Path() / ("pixory-" + std::to_string(geteuid())));
}

TEST(UserFolders, TheRuntimeFolderRefusesALinkOrAFileAndClosesAnOpenFolder)
{
    ScopedTempDir temp;
    ScopedTempDir target;
    ScopedEnv runtime("XDG_RUNTIME_DIR", temp.Path().string());
    const fs::path place = temp.Path() / "pixory";

    fs::create_directory_symlink(target.Path(), place);
    fs::permissions(target.Path(), fs::perms::owner_all, fs::perm_options::replace);
    SetLastError(0);
    EXPECT_TRUE(zvk::platform::RuntimeFolder().empty());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    fs::remove(place);

    { std::ofstream(place.string()) << "x"; }
    EXPECT_TRUE(zvk::platform::RuntimeFolder().empty());
    fs::remove(place);

    fs::create_directory(place);
    fs::permissions(place, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    EXPECT_EQ(zvk::platform::RuntimeFolder(), place);
    EXPECT_EQ(fs::status(place).permissions(), fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(target.Path()));  // nothing was made through the link
}

TEST(UserFolders, TheExecutableFolderHoldsTheRunningExecutable)
{
    const fs::path exe = zvk::platform::ExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.filename(), "platform_tests");
    EXPECT_EQ(zvk::platform::ExecutableFolder(), exe.parent_path());
}
