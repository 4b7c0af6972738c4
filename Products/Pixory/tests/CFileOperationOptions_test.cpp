#include "app/options/CFileOperationOptions.h"

#include "OptionsTestRegistry.h"

#include <gtest/gtest.h>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;

class CFileOperationOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(CFileOperationOptionsTest, TheSeparatorIsOneCharacterAndResetEmptiesTheFolderInMemoryOnly)
{
    OptionsTestRegistry::WriteDword(L"RenameSeparator", 0x2D);
    OptionsTestRegistry::WriteString(L"OpenFolder", L"/photos");
    CFileOperationOptions options(kProductKey);
    EXPECT_EQ(options.RenameSeparator, L'-');
    EXPECT_EQ(options.OpenFolder, L"/photos");
    options.Reset();
    EXPECT_EQ(options.RenameSeparator, L'_');
    EXPECT_EQ(options.OpenFolder, L"");
    EXPECT_EQ(OptionsTestRegistry::Read(L"OpenFolder").bytes, OptionsTestRegistry::StringBytes(L"/photos"));
    options.RenameSeparator = L'-';
    options.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(L"RenameSeparator").bytes, OptionsTestRegistry::DwordBytes(45));
    EXPECT_EQ(OptionsTestRegistry::Read(L"OpenFolder").bytes, OptionsTestRegistry::StringBytes(L""));
}

}  // namespace

namespace {

TEST_F(CFileOperationOptionsTest, KeepingOriginalsFallsBackToTheMachineWideValue)
{
    OptionsTestRegistry::Write(HKEY_LOCAL_MACHINE, kProductKey, L"SaveOriginals", REG_DWORD,
                               OptionsTestRegistry::DwordBytes(0));
    {
        CFileOperationOptions options(kProductKey);
        EXPECT_EQ(options.SaveOriginals, 0);
    }
    OptionsTestRegistry::WriteDword(L"SaveOriginals", 1);
    CFileOperationOptions options(kProductKey);
    EXPECT_EQ(options.SaveOriginals, 1);
}

}  // namespace
