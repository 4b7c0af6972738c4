#include "app/application/TempFolderFiles.h"
#include "platform/UserFolders.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

class TempFolderFilesTest : public ::testing::Test {
protected:
    testing_support::ScopedUserHome m_home;
    const fs::path m_temp = zvk::platform::RuntimeFolder();
};

TEST_F(TempFolderFilesTest, PatternsMatchWithoutCaseOnlyDirectlyInTheFolder)
{
    ASSERT_FALSE(m_temp.empty());
    fs::create_directory(m_temp / "sub");
    for (const char* name : {"ZvkOne.wav", "zvktwo.WAV", "Other.wav", "sub/Zvk3.wav"})
        std::ofstream(m_temp / name) << "x";
    EXPECT_EQ(DeleteFilesByPattern(m_temp, L"Zvk*.wav"), 2);
    EXPECT_TRUE(fs::exists(m_temp / "Other.wav"));
    EXPECT_TRUE(fs::exists(m_temp / "sub/Zvk3.wav"));
}

TEST_F(TempFolderFilesTest, FoldersOutsideThePrivateTempFolderAreRefused)
{
    testing_support::ScopedTempDir elsewhere;
    std::ofstream(elsewhere / "a.dbf") << "x";
    fs::create_directory_symlink(elsewhere.Path(), m_temp / "escape");
    for (const fs::path& folder : {elsewhere.Path(), m_temp / "escape", m_temp / ".." / elsewhere.Path().filename()}) {
        SCOPED_TRACE(folder.string());
        EXPECT_EQ(DeleteFilesByPattern(folder, L"*.dbf"), -1);
    }
    EXPECT_EQ(DeleteFilesByPattern(m_temp, L""), -1) << "no pattern, nothing deleted";
    EXPECT_TRUE(fs::exists(elsewhere / "a.dbf"));
}

TEST_F(TempFolderFilesTest, TheProgramTempFolderStartsEmpty)
{
    const fs::path folder = CreateProgramTempFolder();
    ASSERT_EQ(folder, m_temp / "PixoryKeystone10");
    std::ofstream(folder / "left.tmp") << "x";
    EXPECT_EQ(CreateProgramTempFolder(), folder);
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
