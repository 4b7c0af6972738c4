#include "app/options/CViewerOptions.h"

#include "OptionsDwordCases.h"
#include "OptionsTestRegistry.h"
#include "app/options/COptions.h"

#include <gtest/gtest.h>

namespace {

using namespace options_test;
using V = CViewerOptions;

const DwordCase<V> kViewerCases[] = {
    {L"ViewerAlwaysOnTop", &V::ViewerAlwaysOnTop, 0, 0},
    {L"ViewerAutoShrink", &V::ViewerAutoShrink, 1, 1},
    {L"ViewerAutoZoom", &V::ViewerAutoZoom, 0, 0},
    {L"ViewerStickyZoom", &V::ViewerStickyZoom, 0, 0},
    {L"ViewerAnimateZooming", &V::ViewerAnimateZooming, 0, std::nullopt},
    {L"ViewerEnableClickZoom", &V::ViewerEnableClickZoom, 1, std::nullopt},
    {L"ViewerPanSpeed", &V::ViewerPanSpeed, 1, std::nullopt},
    {L"ViewerFullScreenMode", &V::ViewerFullScreenMode, 0, 0},
    {L"ViewerBlankCursor", &V::ViewerBlankCursor, 1, 1},
    {L"ViewerExitAfterDelete", &V::ViewerExitAfterDelete, 0, 0},
    {L"ViewerShowFullPath", &V::ViewerShowFullPath, 0, 0},
    {L"ViewerViewAll", &V::ViewerViewAll, 1, 1},
    {L"ViewerBackgroundStyle", &V::ViewerBackgroundStyle, 0, 0},
    {L"ViewerBackgroundColour", &V::ViewerBackgroundColour, 0, 0},
    {L"ViewerZoomMode", &V::ViewerZoomMode, 3, 3},
    {L"ViewerStartupMode", &V::ViewerStartupMode, 1, 1},
    {L"ViewerDropTargetMode", &V::ViewerDropTargetMode, 2, 2},
    {L"ViewerPanLock", &V::ViewerPanLock, 0, 0},
    {L"ViewerSyncShowNewImmed", &V::ViewerSyncShowNewImmed, 1, std::nullopt},
    {L"ViewerSyncIgnoreOpen", &V::ViewerSyncIgnoreOpen, 1, std::nullopt},
    {L"ViewerSyncSort", &V::ViewerSyncSort, 1, std::nullopt},
    {L"ViewerShowPlaceHolder", &V::ViewerShowPlaceHolder, 1, 1},
    {L"ViewerSharpen", &V::ViewerSharpen, 1, 1},
    {L"ViewerLensSel", &V::ViewerLensSel, 0, 0},
    {L"ViewerSSFlipDelay", &V::ViewerSSFlipDelay, 2000, std::nullopt},
    {L"ViewerSSWrap", &V::ViewerSSWrap, 1, std::nullopt},
    {L"ViewerSSReadAhead", &V::ViewerSSReadAhead, 1, 1},
    {L"ViewerSSCacheBehind", &V::ViewerSSCacheBehind, 1, 1},
    {L"ViewerSSPlayAudio", &V::ViewerSSPlayAudio, 1, std::nullopt},
    {L"ViewerAutoFlipReady", &V::ViewerAutoFlipReady, 1, std::nullopt},
    {L"ViewerSSAuto", &V::ViewerSSAuto, 1, std::nullopt},
    {L"ViewerSSSequenceMode", &V::ViewerSSSequenceMode, 0, std::nullopt},
    {L"ViewerShowToolbar", &V::ViewerShowToolbar, 1, std::nullopt},
    {L"ViewerShowStatusbar", &V::ViewerShowStatusbar, 1, std::nullopt},
    {L"ViewerShowPageView", &V::ViewerShowPageView, 1, std::nullopt},
    {L"ViewerShowHistogram", &V::ViewerShowHistogram, 0, 0},
    {L"ViewerShowSurvey", &V::ViewerShowSurvey, 0, 0},
    {L"ViewerShowMagnify", &V::ViewerShowMagnify, 0, 0},
    {L"ViewerShowProperties", &V::ViewerShowProperties, 0, 0},
    {L"ViewerShowFilmstrip", &V::ViewerShowFilmstrip, 1, 0},
    {L"ViewerShowInfoPalette", &V::ViewerShowInfoPalette, 1, 0},
    {L"MagnifyingGlassPower", &V::MagnifyingGlassPower, 4, std::nullopt},
    {L"MagnifyingGlassSmoothing", &V::MagnifyingGlassSmoothing, 1, std::nullopt},
    {L"MagnifyingGlassFixed", &V::MagnifyingGlassFixed, 1, std::nullopt},
    {L"ShowRawProcessingThumbs", &V::ShowRawProcessingThumbs, 1, std::nullopt},
    {L"HistRed", &V::HistRed, 1, std::nullopt},
    {L"HistGreen", &V::HistGreen, 1, std::nullopt},
    {L"HistBlue", &V::HistBlue, 1, std::nullopt},
    {L"HistGrey", &V::HistGrey, 0, std::nullopt},
    {L"ShowHistValues", &V::ShowHistValues, 1, std::nullopt},
    {L"DecodeThreadInitialQuanta", &V::DecodeThreadInitialQuanta, 20, 20},
    {L"DecodeThreadPaintQuanta", &V::DecodeThreadPaintQuanta, 10, 10},
    {L"DecodeThreadStepQuanta", &V::DecodeThreadStepQuanta, 10, 10},
    {L"ViewTool", &V::ViewTool, 0, 0},
    {L"ViewerShowExposureWarning", &V::ViewerShowExposureWarning, 0, 0},
    {L"UsePeekster", &V::UsePeekster, 1, 1},
    {L"EnableAutoFadeFloatingWindows", &V::EnableAutoFadeFloatingWindows, 0, 0},
};

class CViewerOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(CViewerOptionsTest, AnEmptyKeyGivesTheLoadDefaults)
{
    CViewerOptions viewer(kProductKey);
    ExpectLoadDefaults(viewer, kViewerCases);
    EXPECT_DOUBLE_EQ(viewer.ViewerPanLockPositionX, 0.5);
    EXPECT_DOUBLE_EQ(viewer.ViewerPanLockPositionY, 0.5);
    EXPECT_EQ(viewer.GetBackgroundImage(), L"");
    // Loading writes nothing.
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 0u);
}

TEST_F(CViewerOptionsTest, SaveWritesEveryValueWithItsExactBytesAndLoadReadsThemBack)
{
    {
        CViewerOptions viewer(kProductKey);
        SetDistinctValues(viewer, kViewerCases);
        viewer.ViewerPanLockPositionX = 0.33339;
        viewer.ViewerPanLockPositionY = 0.25;
        viewer.ViewerBackgroundImage = L"/pictures/b\u00e4ck.png";
        viewer.Save();
    }
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 60u);
    ExpectStoredDistinctValues(kViewerCases);
    EXPECT_EQ(OptionsTestRegistry::Read(L"ViewerPanLockPositionX").bytes, OptionsTestRegistry::DwordBytes(3333));
    EXPECT_EQ(OptionsTestRegistry::Read(L"ViewerPanLockPositionY").bytes, OptionsTestRegistry::DwordBytes(2500));
    StoredValue image = OptionsTestRegistry::Read(L"ViewerBackgroundImage");
    EXPECT_EQ(image.type, REG_SZ);
    EXPECT_EQ(image.bytes, OptionsTestRegistry::StringBytes(L"/pictures/b\u00e4ck.png"));

    CViewerOptions reloaded(kProductKey);
    ExpectDistinctValues(reloaded, kViewerCases);
    EXPECT_DOUBLE_EQ(reloaded.ViewerPanLockPositionX, 0.3333);
    EXPECT_DOUBLE_EQ(reloaded.ViewerPanLockPositionY, 0.25);
    EXPECT_EQ(reloaded.GetBackgroundImage(), L"/pictures/b\u00e4ck.png");
}

TEST_F(CViewerOptionsTest, ResetSetsItsOwnValuesAndLeavesTheOthers)
{
    CViewerOptions viewer(kProductKey);
    // Load shows the filmstrip and the palette; Reset hides them.
    EXPECT_EQ(viewer.ViewerShowFilmstrip, 1);
    EXPECT_EQ(viewer.ViewerShowInfoPalette, 1);
    SetDistinctValues(viewer, kViewerCases);
    viewer.ViewerPanLockPositionX = 0.1;
    viewer.ViewerBackgroundImage = L"x.png";
    viewer.Reset();
    ExpectResetValues(viewer, kViewerCases);
    EXPECT_DOUBLE_EQ(viewer.ViewerPanLockPositionX, 0.1);
    EXPECT_EQ(viewer.ViewerBackgroundImage, L"");
    EXPECT_EQ(viewer.ViewerShowFilmstrip, 0);
    EXPECT_EQ(viewer.ViewerShowInfoPalette, 0);
}

TEST_F(CViewerOptionsTest, ValuesOfTheWrongShapeTakeTheDefault)
{
    // Longer than four bytes: the default, whatever the type.
    OptionsTestRegistry::WriteString(L"ViewerBackgroundStyle", L"12");
    OptionsTestRegistry::WriteString(L"ViewerZoomMode", L"1234");
    // Four bytes of another type are taken as they are.
    OptionsTestRegistry::Write(HKEY_CURRENT_USER, kProductKey, L"ViewerLensSel", REG_BINARY, {5, 0, 0, 0});
    OptionsTestRegistry::WriteDword(L"ViewerPanLockPositionX", 2500);
    CViewerOptions viewer(kProductKey);
    EXPECT_EQ(viewer.ViewerBackgroundStyle, 0);
    EXPECT_EQ(viewer.ViewerZoomMode, 3);
    EXPECT_EQ(viewer.ViewerLensSel, 5);
    EXPECT_DOUBLE_EQ(viewer.ViewerPanLockPositionX, 0.25);
}

TEST_F(CViewerOptionsTest, PanesByIndex)
{
    CViewerOptions viewer(kProductKey);
    LONG V::*const panes[CViewerOptions::kPaneCount] = {
        &V::ViewerShowToolbar,  &V::ViewerShowStatusbar,  &V::ViewerShowPageView, &V::ViewerShowHistogram,
        &V::ViewerShowSurvey,   &V::ViewerShowMagnify,    &V::ViewerShowProperties, &V::ViewerShowFilmstrip,
        nullptr,                &V::ViewerShowInfoPalette,
    };
    for (int pane = 0; pane < CViewerOptions::kPaneCount; ++pane) {
        viewer.SetPaneVisible(pane, 7 + pane);
        if (panes[pane]) {
            EXPECT_EQ(viewer.*panes[pane], 7 + pane);
            EXPECT_EQ(viewer.GetPaneVisible(pane), 7 + pane);
        } else {
            EXPECT_EQ(viewer.GetPaneVisible(pane), 0);
        }
    }
    EXPECT_EQ(viewer.GetPaneVisible(-1), 0);
    EXPECT_EQ(viewer.GetPaneVisible(10), 0);
    viewer.SetPaneVisible(42, 1);
}

TEST_F(CViewerOptionsTest, DeletingTheStoreWithoutSaveAllLeavesTheRegistryAlone)
{
    {
        COptions options(kProductKey);
        CLockedRef<CViewerOptions> holder = options.GetViewerOptions();
        holder.GetGuard().Get()->ViewerZoomMode = 1;
    }
    EXPECT_FALSE(OptionsTestRegistry::Read(L"ViewerZoomMode").present);
    {
        COptions options(kProductKey);
        CLockedRef<CViewerOptions> holder = options.GetViewerOptions();
        holder.GetGuard().Get()->ViewerZoomMode = 1;
        options.SaveAll();
    }
    EXPECT_EQ(OptionsTestRegistry::Read(L"ViewerZoomMode").bytes, OptionsTestRegistry::DwordBytes(1));
}

}  // namespace
