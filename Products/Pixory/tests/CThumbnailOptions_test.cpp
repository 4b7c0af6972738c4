#include "app/options/CThumbnailOptions.h"

#include "OptionsDwordCases.h"
#include "OptionsTestRegistry.h"
#include "app/options/OptionsDpi.h"

#include <gtest/gtest.h>

namespace {

using namespace options_test;
using T = CThumbnailOptions;

const DwordCase<T> kThumbnailCases[] = {
    {L"ShowThumbOnFolder", &T::ShowThumbOnFolder, 1, 1},
    {L"ShowThumbStyle", &T::ShowThumbStyle, 0, 0},
    {L"ShowLabels", &T::ShowLabels, 1, 1},
    {L"ShowMetadataOverlay", &T::ShowMetadataOverlay, 1, 1},
    {L"ShowCategoryOverlay", &T::ShowCategoryOverlay, 1, 1},
    {L"ShowAudioOverlay", &T::ShowAudioOverlay, 1, 1},
    {L"ShowRatingsOverlay", &T::ShowRatingsOverlay, 1, std::nullopt},
    {L"ShowIconOverlay", &T::ShowIconOverlay, 1, 1},
    {L"ShowOfflineOverlay", &T::ShowOfflineOverlay, 1, 1},
    {L"ShowExcludedOverlay", &T::ShowExcludedOverlay, 1, 1},
    {L"ShowShortcutOverlay", &T::ShowShortcutOverlay, 1, 1},
    {L"ShowTaggedOverlay", &T::ShowTaggedOverlay, 1, 1},
    {L"ShowAutoRotateOverlay", &T::ShowAutoRotateOverlay, 1, 1},
    {L"ShowDevelopedOverlay", &T::ShowDevelopedOverlay, 1, 1},
    {L"ShowEditedOverlay", &T::ShowEditedOverlay, 1, 1},
    {L"ShowGeotaggedOverlay", &T::ShowGeotaggedOverlay, 1, 1},
    {L"ShowLabelOverlay", &T::ShowLabelOverlay, 1, 1},
    {L"ShowCollectionOverlay", &T::ShowCollectionOverlay, 1, 1},
    {L"ShowSnapshots", &T::ShowSnapshots, 1, 1},
    {L"ShowUnsetOverlay", &T::ShowUnsetOverlay, 1, 1},
    {L"OverlayIconMode", &T::OverlayIconMode, 1, 1},
    {L"OverlayIconModeSaved", &T::OverlayIconModeSaved, 1, 1},
    {L"OverlayIconPreset", &T::OverlayIconPreset, 0, 0},
    {L"ShowDropShadow", &T::ShowDropShadow, 0, 0},
    {L"ShowThumbBackground", &T::ShowThumbBackground, 1, 1},
    {L"ThumbHighQualityScaling", &T::ThumbHighQualityScaling, 0, 0},
    {L"StoreMaxThumbSize", &T::StoreMaxThumbSize, 1, 1},
};

// The screen resolution for one test, back to 96 afterwards.
class ScopedDpi {
public:
    ScopedDpi(int x, int y) { OptionsDpi::Set(x, y); }
    ~ScopedDpi() { OptionsDpi::Set(96, 96); }
};

class CThumbnailOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(CThumbnailOptionsTest, DefaultsAt96Dpi)
{
    ScopedDpi dpi(96, 96);
    CThumbnailOptions thumbs(kProductKey);
    ExpectLoadDefaults(thumbs, kThumbnailCases);
    EXPECT_EQ(thumbs.ThumbSpacingX, 1);
    EXPECT_EQ(thumbs.ThumbSpacingY, 1);
    EXPECT_EQ(thumbs.ThumbBorderSize, 3);
    EXPECT_EQ(thumbs.ThumbWidth, 130);
    EXPECT_FLOAT_EQ(thumbs.ThumbAspect, 0.75f);
    EXPECT_EQ(thumbs.MaxDisplayThumbSize, 320);
    EXPECT_EQ(thumbs.ThumbAppearanceWord1, 0);
    EXPECT_EQ(thumbs.ThumbAppearanceWord2, 0);
}

TEST_F(CThumbnailOptionsTest, DefaultsAndResetAt144DpiAndTheWidthStoredIn96DpiPixels)
{
    ScopedDpi dpi(144, 144);
    CThumbnailOptions thumbs(kProductKey);
    EXPECT_EQ(thumbs.ThumbWidth, 195);
    EXPECT_EQ(thumbs.ThumbSpacingX, 1);
    EXPECT_EQ(thumbs.ThumbSpacingY, 1);
    EXPECT_EQ(thumbs.ThumbBorderSize, 3);
    EXPECT_EQ(thumbs.MaxDisplayThumbSize, 480);
    thumbs.Reset();
    EXPECT_EQ(thumbs.ThumbBorderSize, 4);
    EXPECT_EQ(thumbs.ThumbWidth, 195);
    thumbs.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(L"ThumbWidth").bytes, OptionsTestRegistry::DwordBytes(130));
    EXPECT_EQ(OptionsTestRegistry::Read(L"ThumbBorderSize").bytes, OptionsTestRegistry::DwordBytes(4));
}

TEST_F(CThumbnailOptionsTest, StoredPixelValuesAreUsedUnscaledButTheWidthIsScaled)
{
    ScopedDpi dpi(144, 144);
    OptionsTestRegistry::WriteDword(L"ThumbSpacingX", 5);
    OptionsTestRegistry::WriteDword(L"ThumbSpacingY", 6);
    OptionsTestRegistry::WriteDword(L"MaxDisplayThumbSize", 500);
    OptionsTestRegistry::WriteDword(L"ThumbWidth", 200);
    CThumbnailOptions thumbs(kProductKey);
    EXPECT_EQ(thumbs.ThumbSpacingX, 5);
    EXPECT_EQ(thumbs.ThumbSpacingY, 6);
    EXPECT_EQ(thumbs.MaxDisplayThumbSize, 500);
    EXPECT_EQ(thumbs.ThumbWidth, 300);
}

TEST_F(CThumbnailOptionsTest, SaveWritesThirtyTwoValuesWithTheirExactBytes)
{
    {
        CThumbnailOptions thumbs(kProductKey);
        SetDistinctValues(thumbs, kThumbnailCases);
        thumbs.ThumbSpacingX = 2;
        thumbs.ThumbSpacingY = 3;
        thumbs.ThumbBorderSize = 4;
        thumbs.ThumbWidth = 160;
        thumbs.ThumbAspect = 1.25f;
        thumbs.MaxDisplayThumbSize = 999;
        thumbs.ThumbAppearanceWord1 = 5;
        thumbs.Save();
    }
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 32u);
    ExpectStoredDistinctValues(kThumbnailCases);
    const struct {
        const wchar_t* name;
        DWORD value;
    } converted[] = {{L"ThumbSpacingX", 2}, {L"ThumbSpacingY", 3}, {L"ThumbBorderSize", 4},
                     {L"ThumbWidth", 160},  {L"ThumbAspect", 1250}};
    for (const auto& row : converted) {
        StoredValue stored = OptionsTestRegistry::Read(row.name);
        EXPECT_EQ(stored.type, REG_DWORD);
        EXPECT_EQ(stored.bytes, OptionsTestRegistry::DwordBytes(row.value));
    }
    EXPECT_FALSE(OptionsTestRegistry::Read(L"MaxDisplayThumbSize").present);

    CThumbnailOptions reloaded(kProductKey);
    ExpectDistinctValues(reloaded, kThumbnailCases);
    EXPECT_EQ(reloaded.ThumbWidth, 160);
    EXPECT_FLOAT_EQ(reloaded.ThumbAspect, 1.25f);
    EXPECT_EQ(reloaded.ThumbAppearanceWord1, 0);
}

TEST_F(CThumbnailOptionsTest, AspectKeepsItsStoredThousandths)
{
    const struct {
        DWORD stored;
        DWORD savedBack;
    } cases[] = {{1333, 1332}, {1332, 1332}, {750, 750}, {1000, 1000}};
    for (const auto& row : cases) {
        OptionsTestRegistry::WriteDword(L"ThumbAspect", row.stored);
        {
            CThumbnailOptions thumbs(kProductKey);
            EXPECT_FLOAT_EQ(thumbs.ThumbAspect, static_cast<float>(row.stored) / 1000.0f);
            thumbs.Save();
        }
        EXPECT_EQ(OptionsTestRegistry::Read(L"ThumbAspect").bytes, OptionsTestRegistry::DwordBytes(row.savedBack))
            << row.stored;
    }
}

TEST_F(CThumbnailOptionsTest, ResetTurnsOverlaysOnButKeepsRatingsAndLargestSize)
{
    CThumbnailOptions thumbs(kProductKey);
    SetDistinctValues(thumbs, kThumbnailCases);
    thumbs.ThumbAspect = 1.5f;
    thumbs.MaxDisplayThumbSize = 77;
    thumbs.Reset();
    ExpectResetValues(thumbs, kThumbnailCases);
    EXPECT_FLOAT_EQ(thumbs.ThumbAspect, 0.75f);
    EXPECT_EQ(thumbs.MaxDisplayThumbSize, 77);
}

TEST_F(CThumbnailOptionsTest, CellSizes)
{
    ScopedDpi dpi(96, 144);
    const struct {
        bool small;
        LONG width;
        float aspect;
        ThumbCellSize expected;
    } cases[] = {
        {false, 100, 1.25f, {75, 100}}, {false, 100, 0.75f, {100, 75}}, {false, 130, 1.0f, {130, 130}},
        {false, 101, 0.5f, {101, 50}},  {true, 500, 0.75f, {120, 90}},  {true, 500, 1.5f, {60, 120}},
    };
    for (const auto& row : cases) {
        ThumbCellSize size = CalcThumbSize(row.small, row.width, row.aspect);
        EXPECT_EQ(size.width, row.expected.width) << row.width << " " << row.aspect;
        EXPECT_EQ(size.height, row.expected.height) << row.width << " " << row.aspect;
    }
    CThumbnailOptions thumbs(kProductKey);
    thumbs.ThumbWidth = 100;
    thumbs.ThumbAspect = 1.25f;
    EXPECT_EQ(thumbs.GetThumbSize(false), (ThumbCellSize{75, 100}));
}

TEST_F(CThumbnailOptionsTest, InfoOverlayMeansAnyOfTheNineInformationOverlays)
{
    CThumbnailOptions thumbs(kProductKey);
    LONG T::*const info[] = {&T::ShowMetadataOverlay,  &T::ShowCategoryOverlay, &T::ShowCollectionOverlay,
                             &T::ShowAudioOverlay,     &T::ShowAutoRotateOverlay, &T::ShowDevelopedOverlay,
                             &T::ShowEditedOverlay,    &T::ShowGeotaggedOverlay, &T::ShowTaggedOverlay};
    for (LONG T::*field : info)
        thumbs.*field = 0;
    // The other overlays do not count.
    EXPECT_EQ(thumbs.HasInfoOverlay(), 0);
    for (LONG T::*field : info) {
        thumbs.*field = 1;
        EXPECT_EQ(thumbs.HasInfoOverlay(), 1);
        thumbs.*field = 0;
    }
}

TEST_F(CThumbnailOptionsTest, OverlaySwitchesByCategory)
{
    CThumbnailOptions thumbs(kProductKey);
    LONG T::*const byCategory[CThumbnailOptions::kOverlayCategoryCount] = {
        &T::ShowMetadataOverlay, &T::ShowCategoryOverlay,  &T::ShowAudioOverlay,      &T::ShowRatingsOverlay,
        &T::ShowIconOverlay,     &T::ShowOfflineOverlay,   &T::ShowExcludedOverlay,   &T::ShowShortcutOverlay,
        &T::ShowTaggedOverlay,   &T::ShowCategory9Overlay, &T::ShowAutoRotateOverlay, &T::ShowDevelopedOverlay,
        &T::ShowEditedOverlay,   &T::ShowGeotaggedOverlay, &T::ShowLabelOverlay,      &T::ShowCollectionOverlay,
        &T::ShowSnapshots,
    };
    for (int category = 0; category < CThumbnailOptions::kOverlayCategoryCount; ++category) {
        thumbs.SetOverlayShown(category, 100 + category);
        EXPECT_EQ(thumbs.*byCategory[category], 100 + category);
        EXPECT_EQ(thumbs.GetOverlayShown(category), 100 + category);
    }
    EXPECT_EQ(thumbs.GetOverlayShown(-1), 0);
    EXPECT_EQ(thumbs.GetOverlayShown(17), 0);
    thumbs.SetOverlayShown(17, 1);
    // Category 9 has no registry value and Reset leaves it.
    thumbs.Reset();
    EXPECT_EQ(thumbs.ShowCategory9Overlay, 109);
    thumbs.Save();
    CThumbnailOptions reloaded(kProductKey);
    EXPECT_EQ(reloaded.ShowCategory9Overlay, 0);
}

TEST_F(CThumbnailOptionsTest, DeletedWithItsStoreItWritesOnlyItsChanges)
{
    {
        CThumbnailOptions thumbs(kProductKey);
        thumbs.ShowLabels = 0;
    }
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 1u);
    EXPECT_EQ(OptionsTestRegistry::Read(L"ShowLabels").bytes, OptionsTestRegistry::DwordBytes(0));
}

}  // namespace
