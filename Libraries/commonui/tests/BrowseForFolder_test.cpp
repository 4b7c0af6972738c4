#include "commonui/shell/BrowseForFolder.h"

#include "platform/CodePages.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(BrowseForFolder, StartsAtTheDeepestExistingFolder)
{
    testing_support::ScopedTempDir dir;
    std::filesystem::create_directories(dir / "a");
    const std::wstring base = Utf8ToWide(dir.Path().string());
    EXPECT_EQ(zvk::PickerStartFolder(base + L"/a/missing/deeper"), base + L"/a");
    EXPECT_EQ(zvk::PickerStartFolder(base + L"/a/"), base + L"/a");
    EXPECT_EQ(zvk::PickerStartFolder(L"/"), L"/");
    EXPECT_EQ(zvk::PickerStartFolder(L""), L"");
}
