#include "app/options/COptions.h"

#include "OptionsTestRegistry.h"
#include "app/options/CDisplayOptions.h"
#include "app/options/CFileListOptions.h"
#include "app/options/CGenericOptions.h"
#include "app/options/CMediaOptions.h"
#include "app/options/COnlineFileListOptions.h"
#include "app/options/COnlineThumbnailOptions.h"
#include "app/options/CThumbnailOptions.h"
#include "app/options/CViewerOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;

class COptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(COptionsTest, FirstAccessMakesTheGroupAndItsKeyOnce)
{
    COptions options(kProductKey);
    EXPECT_FALSE(options.HasGroup(OptionGroupSlot::Viewer));
    EXPECT_FALSE(OptionsTestRegistry::KeyExists(HKEY_CURRENT_USER, kProductKey));

    CLockedRef<CViewerOptions> first = options.GetViewerOptions();
    EXPECT_TRUE(options.HasGroup(OptionGroupSlot::Viewer));
    EXPECT_TRUE(OptionsTestRegistry::KeyExists(HKEY_CURRENT_USER, kProductKey));
    CLockedRef<CViewerOptions> second = options.GetViewerOptions();
    EXPECT_EQ(first.Peek(), second.Peek());
    // The store's own holder plus the two handed out.
    EXPECT_EQ(first.GetRefCount(), 3);

    // Releasing every handed-out holder leaves the group in its store.
    CViewerOptions* group = first.Peek();
    first.Release();
    second.Release();
    EXPECT_TRUE(options.HasGroup(OptionGroupSlot::Viewer));
    EXPECT_EQ(options.GetViewerOptions().Peek(), group);
}

TEST_F(COptionsTest, SubKeyGroupsLiveOnTheirOwnKeys)
{
    COptions options(kProductKey);
    options.GetBurnBasketOptions();
    options.GetRawFileListOptions();
    options.GetGlintbarOptions();
    const std::wstring product = kProductKey;
    EXPECT_TRUE(OptionsTestRegistry::KeyExists(HKEY_CURRENT_USER, (product + L"\\BurnBasket").c_str()));
    EXPECT_TRUE(OptionsTestRegistry::KeyExists(HKEY_CURRENT_USER, (product + L"\\RawProcess").c_str()));
    EXPECT_TRUE(OptionsTestRegistry::KeyExists(HKEY_CURRENT_USER, L"Software\\Zvk Systems\\Glintbar"));
    // The RAW file list is a second file-list group, not the first one.
    EXPECT_FALSE(options.HasGroup(OptionGroupSlot::FileList));
}

TEST_F(COptionsTest, SaveAllTouchesOnlyGroupsAlreadyMade)
{
    COptions options(kProductKey);
    options.SaveAll();
    for (int slot = 0; slot < kOptionGroupCount; ++slot)
        EXPECT_FALSE(options.HasGroup(static_cast<OptionGroupSlot>(slot)));
    EXPECT_FALSE(OptionsTestRegistry::KeyExists(HKEY_CURRENT_USER, kProductKey));
}

TEST_F(COptionsTest, SaveAllAfterOneAccessWritesThatGroupOnly)
{
    COptions options(kProductKey);
    options.GetThumbnailOptions();
    options.SaveAll();
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 32u);
    EXPECT_TRUE(OptionsTestRegistry::Read(L"ThumbWidth").present);
    EXPECT_FALSE(OptionsTestRegistry::Read(L"ViewerZoomMode").present);
}

TEST_F(COptionsTest, ResetAllResetsInMemoryAndWritesNothing)
{
    COptions options(kProductKey);
    {
        CLockedRef<CViewerOptions> viewer = options.GetViewerOptions();
        CLockedRefGuard<CViewerOptions> guard(viewer);
        EXPECT_EQ(guard->ViewerShowFilmstrip, 1);
        guard->ViewerZoomMode = 0;
        CLockedRef<CGenericOptions> generic = options.GetGenericOptions();
        generic.GetGuard()->Theme = L"Dark";
    }
    options.ResetAll();
    CLockedRef<CViewerOptions> viewer = options.GetViewerOptions();
    EXPECT_EQ(viewer.GetGuard()->ViewerShowFilmstrip, 0);
    EXPECT_EQ(viewer.GetGuard()->ViewerZoomMode, 3);
    EXPECT_EQ(options.GetGenericOptions().GetGuard()->Theme, L"Dark");
    // Only the colour-management group's Reset writes: its seven values.
    EXPECT_FALSE(OptionsTestRegistry::Read(L"ViewerZoomMode").present);
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 7u);
}

TEST_F(COptionsTest, DeletionSavesTheGroupsThatSaveWhenDeletedAndOnlyTheirChanges)
{
    {
        COptions options(kProductKey);
        options.GetViewerOptions().GetGuard()->ViewerZoomMode = 1;
        options.GetThumbnailOptions().GetGuard()->ShowLabels = 0;
        options.GetDisplayOptions();
    }
    EXPECT_FALSE(OptionsTestRegistry::Read(L"ViewerZoomMode").present);
    EXPECT_EQ(OptionsTestRegistry::Read(L"ShowLabels").bytes, OptionsTestRegistry::DwordBytes(0));
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 1u);
}

TEST_F(COptionsTest, AShortLivedStoreCannotRevertWhatAnotherStoreSaved)
{
    COptions windowGroup(kProductKey);
    auto task = std::make_unique<COptions>(kProductKey);
    // The task reads the display settings and changes one of its own.
    task->GetDisplayOptions().GetGuard()->ShowBackupReminder = 0;
    // Meanwhile the window group saves a new gamma.
    {
        CLockedRef<CDisplayOptions> display = windowGroup.GetDisplayOptions();
        CLockedRefGuard<CDisplayOptions> guard(display);
        guard->UseGamma = 1;
        guard->GammaVal = 1.8;
    }
    windowGroup.SaveAll();
    task.reset();
    COptions later(kProductKey);
    CLockedRef<CDisplayOptions> display = later.GetDisplayOptions();
    CLockedRefGuard<CDisplayOptions> guard(display);
    EXPECT_EQ(guard->UseGamma, 1);
    EXPECT_DOUBLE_EQ(guard->GammaVal, 1.8);
    EXPECT_EQ(guard->ShowBackupReminder, 0);
}

TEST_F(COptionsTest, TwoStoresKeepIndependentCopies)
{
    COptions first(kProductKey);
    COptions second(kProductKey);
    CLockedRef<CViewerOptions> early = second.GetViewerOptions();
    first.GetViewerOptions().GetGuard()->ViewerZoomMode = 4;
    first.GetThumbnailOptions().GetGuard()->ShowLabels = 0;
    first.SaveAll();
    EXPECT_EQ(early.GetGuard()->ViewerZoomMode, 3);
    // A group made after the save sees it.
    EXPECT_EQ(second.GetThumbnailOptions().GetGuard()->ShowLabels, 0);
}

TEST_F(COptionsTest, ResetAllMakesEveryGroupButTheRawFileListAndMedia)
{
    COptions options(kProductKey);
    options.ResetAll();
    for (int slot = 0; slot < kOptionGroupCount; ++slot) {
        auto id = static_cast<OptionGroupSlot>(slot);
        bool expected = id != OptionGroupSlot::RawFileList && id != OptionGroupSlot::Media;
        EXPECT_EQ(options.HasGroup(id), expected) << "slot " << slot;
    }
    // ResetAll holds no reference of its own afterwards.
    EXPECT_EQ(options.GetViewerOptions().GetRefCount(), 2);
}

TEST_F(COptionsTest, OnlineGroupsMakeTheGroupsTheyReferTo)
{
    COptions options(kProductKey);
    options.GetOnlineFileListOptions();
    EXPECT_TRUE(options.HasGroup(OptionGroupSlot::FileList));
    EXPECT_FALSE(options.HasGroup(OptionGroupSlot::Thumbnail));
    options.GetOnlineThumbnailOptions();
    EXPECT_TRUE(options.HasGroup(OptionGroupSlot::Thumbnail));
    // The online group keeps its reference: store + the online group's.
    EXPECT_EQ(options.GetFileListOptions().GetRefCount(), 3);
}

TEST_F(COptionsTest, AHolderUsedOnAnotherThreadStaysValidUntilTheStoreGoes)
{
    auto options = std::make_unique<COptions>(kProductKey);
    CLockedRef<CViewerOptions> holder = options->GetViewerOptions();
    CViewerOptions* seen = nullptr;
    std::thread worker([holder, &seen]() mutable {
        CLockedRefGuard<CViewerOptions> guard(holder);
        seen = guard.Get();
        guard.Unlock();
        holder.Release();
    });
    worker.join();
    EXPECT_EQ(seen, holder.Peek());
    // Deleting the store deletes the group; the holder's block survives
    // until the holder lets go.
    options.reset();
    EXPECT_EQ(holder.GetRefCount(), 1);
    holder.Release();
}

}  // namespace
