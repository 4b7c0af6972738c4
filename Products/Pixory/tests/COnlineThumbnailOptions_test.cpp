#include "app/options/COnlineThumbnailOptions.h"

#include "OptionsTestRegistry.h"
#include "app/options/COptions.h"

#include <gtest/gtest.h>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;

class COnlineThumbnailOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(COnlineThumbnailOptionsTest, TheCellFollowsTheThumbnailGroupsAspect)
{
    struct Case {
        float aspect;
        ThumbCellSize expected;
    };
    const Case cases[] = {{1.5f, {50, 100}}, {0.75f, {100, 75}}, {1.0f, {100, 100}}};
    COptions store(kProductKey);
    auto online = store.GetOnlineThumbnailOptions();
    for (const Case& c : cases) {
        store.GetThumbnailOptions().GetGuard()->ThumbAspect = c.aspect;
        EXPECT_EQ(online.GetGuard()->GetOnlineThumbSize(), c.expected) << c.aspect;
    }
}

TEST_F(COnlineThumbnailOptionsTest, OverlayQuestionsAreAnsweredFromTheThumbnailGroup)
{
    COptions store(kProductKey);
    auto online = store.GetOnlineThumbnailOptions();
    EXPECT_TRUE(store.HasGroup(OptionGroupSlot::Thumbnail));
    {
        auto thumbs = store.GetThumbnailOptions();
        auto t = thumbs.GetGuard();
        for (LONG* flag : {&t->ShowMetadataOverlay, &t->ShowCategoryOverlay, &t->ShowAudioOverlay,
                           &t->ShowRatingsOverlay, &t->ShowIconOverlay, &t->ShowOfflineOverlay,
                           &t->ShowExcludedOverlay, &t->ShowShortcutOverlay, &t->ShowTaggedOverlay,
                           &t->ShowAutoRotateOverlay, &t->ShowDevelopedOverlay, &t->ShowEditedOverlay,
                           &t->ShowGeotaggedOverlay, &t->ShowLabelOverlay, &t->ShowCollectionOverlay,
                           &t->ShowSnapshots})
            *flag = 0;
    }
    auto guard = online.GetGuard();
    EXPECT_EQ(guard->HasAnyOverlay(), 0);
    EXPECT_EQ(guard->HasIconOverlay(), 0);
    guard.Unlock();
    store.GetThumbnailOptions().GetGuard()->ShowLabelOverlay = 1;
    EXPECT_EQ(online.GetGuard()->HasIconOverlay(), 1);
    EXPECT_EQ(online.GetGuard()->HasInfoOverlay(), 0);
    store.GetThumbnailOptions().GetGuard()->ShowSnapshots = 1;
    EXPECT_EQ(online.GetGuard()->HasAnyOverlay(), 1);
    EXPECT_EQ(online.GetGuard()->GetMaxDisplayThumbSize(), 320);
}

}  // namespace
