#pragma once
// The option group of the image viewer window. The numeric modes and units
// are the viewer's to interpret; the group stores them unchanged. It does not
// save when deleted: the viewer's changes reach the registry through Save
// (normally the store's SaveAll).
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

#include <string>

class CViewerOptions : public COptionsTemplate {
public:
    // Pane indices of GetPaneVisible and SetPaneVisible; 8 names no pane.
    static constexpr int kPaneCount = 10;

    explicit CViewerOptions(const wchar_t* keyPath);
    ~CViewerOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    std::wstring GetBackgroundImage() const { return ViewerBackgroundImage; }
    // 0 for an index that names no pane.
    LONG GetPaneVisible(int pane) const;
    // Nothing for an index that names no pane.
    void SetPaneVisible(int pane, LONG visible);

    LONG ViewerAlwaysOnTop = 0;
    LONG ViewerAutoShrink = 1;
    LONG ViewerAutoZoom = 0;
    LONG ViewerStickyZoom = 0;
    LONG ViewerAnimateZooming = 0;
    LONG ViewerEnableClickZoom = 1;
    LONG ViewerPanSpeed = 1;
    LONG ViewerFullScreenMode = 0;
    LONG ViewerBlankCursor = 1;
    LONG ViewerExitAfterDelete = 0;
    LONG ViewerShowFullPath = 0;
    LONG ViewerViewAll = 1;
    std::wstring ViewerBackgroundImage;
    LONG ViewerBackgroundStyle = 0;
    LONG ViewerBackgroundColour = 0;
    LONG ViewerZoomMode = 3;
    LONG ViewerStartupMode = 1;
    LONG ViewerDropTargetMode = 2;
    LONG ViewerPanLock = 0;
    // Fractions of the image; stored in ten-thousandths.
    double ViewerPanLockPositionX = 0.5;
    double ViewerPanLockPositionY = 0.5;
    LONG ViewerSyncShowNewImmed = 1;
    LONG ViewerSyncIgnoreOpen = 1;
    LONG ViewerSyncSort = 1;
    LONG ViewerShowPlaceHolder = 1;
    LONG ViewerSharpen = 1;
    LONG ViewerLensSel = 0;
    LONG ViewerSSFlipDelay = 2000;
    LONG ViewerSSWrap = 1;
    LONG ViewerSSReadAhead = 1;
    LONG ViewerSSCacheBehind = 1;
    LONG ViewerSSPlayAudio = 1;
    LONG ViewerAutoFlipReady = 1;
    LONG ViewerSSAuto = 1;
    LONG ViewerSSSequenceMode = 0;
    LONG ViewerShowToolbar = 1;
    LONG ViewerShowStatusbar = 1;
    LONG ViewerShowPageView = 1;
    LONG ViewerShowHistogram = 0;
    LONG ViewerShowSurvey = 0;
    LONG ViewerShowMagnify = 0;
    LONG ViewerShowProperties = 0;
    LONG ViewerShowFilmstrip = 1;
    LONG ViewerShowInfoPalette = 1;
    LONG MagnifyingGlassPower = 4;
    LONG MagnifyingGlassSmoothing = 1;
    LONG MagnifyingGlassFixed = 1;
    LONG ShowRawProcessingThumbs = 1;
    LONG HistRed = 1;
    LONG HistGreen = 1;
    LONG HistBlue = 1;
    LONG HistGrey = 0;
    LONG ShowHistValues = 1;
    LONG DecodeThreadInitialQuanta = 20;
    LONG DecodeThreadPaintQuanta = 10;
    LONG DecodeThreadStepQuanta = 10;
    LONG ViewTool = 0;
    LONG ViewerShowExposureWarning = 0;
    LONG UsePeekster = 1;
    LONG EnableAutoFadeFloatingWindows = 0;

protected:
    void WriteValues(OptionsValueWriter& writer) override;

private:
    LONG* PaneField(int pane);
};
