#include "app/options/CViewerOptions.h"

#include "app/options/DwordOptionTable.h"

#include <memory>

namespace {

using V = CViewerOptions;

constexpr DwordOption<V> kViewerDwords[] = {
    Resettable(L"ViewerAlwaysOnTop", &V::ViewerAlwaysOnTop, 0, 0),
    Resettable(L"ViewerAutoShrink", &V::ViewerAutoShrink, 1, 1),
    Resettable(L"ViewerAutoZoom", &V::ViewerAutoZoom, 0, 0),
    Resettable(L"ViewerStickyZoom", &V::ViewerStickyZoom, 0, 0),
    Kept(L"ViewerAnimateZooming", &V::ViewerAnimateZooming, 0),
    Kept(L"ViewerEnableClickZoom", &V::ViewerEnableClickZoom, 1),
    Kept(L"ViewerPanSpeed", &V::ViewerPanSpeed, 1),
    Resettable(L"ViewerFullScreenMode", &V::ViewerFullScreenMode, 0, 0),
    Resettable(L"ViewerBlankCursor", &V::ViewerBlankCursor, 1, 1),
    Resettable(L"ViewerExitAfterDelete", &V::ViewerExitAfterDelete, 0, 0),
    Resettable(L"ViewerShowFullPath", &V::ViewerShowFullPath, 0, 0),
    Resettable(L"ViewerViewAll", &V::ViewerViewAll, 1, 1),
    Resettable(L"ViewerBackgroundStyle", &V::ViewerBackgroundStyle, 0, 0),
    Resettable(L"ViewerBackgroundColour", &V::ViewerBackgroundColour, 0, 0),
    Resettable(L"ViewerZoomMode", &V::ViewerZoomMode, 3, 3),
    Resettable(L"ViewerStartupMode", &V::ViewerStartupMode, 1, 1),
    Resettable(L"ViewerDropTargetMode", &V::ViewerDropTargetMode, 2, 2),
    Resettable(L"ViewerPanLock", &V::ViewerPanLock, 0, 0),
    Kept(L"ViewerSyncShowNewImmed", &V::ViewerSyncShowNewImmed, 1),
    Kept(L"ViewerSyncIgnoreOpen", &V::ViewerSyncIgnoreOpen, 1),
    Kept(L"ViewerSyncSort", &V::ViewerSyncSort, 1),
    Resettable(L"ViewerShowPlaceHolder", &V::ViewerShowPlaceHolder, 1, 1),
    Resettable(L"ViewerSharpen", &V::ViewerSharpen, 1, 1),
    Resettable(L"ViewerLensSel", &V::ViewerLensSel, 0, 0),
    Kept(L"ViewerSSFlipDelay", &V::ViewerSSFlipDelay, 2000),
    Kept(L"ViewerSSWrap", &V::ViewerSSWrap, 1),
    Resettable(L"ViewerSSReadAhead", &V::ViewerSSReadAhead, 1, 1),
    Resettable(L"ViewerSSCacheBehind", &V::ViewerSSCacheBehind, 1, 1),
    Kept(L"ViewerSSPlayAudio", &V::ViewerSSPlayAudio, 1),
    Kept(L"ViewerAutoFlipReady", &V::ViewerAutoFlipReady, 1),
    Kept(L"ViewerSSAuto", &V::ViewerSSAuto, 1),
    Kept(L"ViewerSSSequenceMode", &V::ViewerSSSequenceMode, 0),
    Kept(L"ViewerShowToolbar", &V::ViewerShowToolbar, 1),
    Kept(L"ViewerShowStatusbar", &V::ViewerShowStatusbar, 1),
    Kept(L"ViewerShowPageView", &V::ViewerShowPageView, 1),
    Resettable(L"ViewerShowHistogram", &V::ViewerShowHistogram, 0, 0),
    Resettable(L"ViewerShowSurvey", &V::ViewerShowSurvey, 0, 0),
    Resettable(L"ViewerShowMagnify", &V::ViewerShowMagnify, 0, 0),
    Resettable(L"ViewerShowProperties", &V::ViewerShowProperties, 0, 0),
    Resettable(L"ViewerShowFilmstrip", &V::ViewerShowFilmstrip, 1, 0),
    Resettable(L"ViewerShowInfoPalette", &V::ViewerShowInfoPalette, 1, 0),
    Kept(L"MagnifyingGlassPower", &V::MagnifyingGlassPower, 4),
    Kept(L"MagnifyingGlassSmoothing", &V::MagnifyingGlassSmoothing, 1),
    Kept(L"MagnifyingGlassFixed", &V::MagnifyingGlassFixed, 1),
    Kept(L"ShowRawProcessingThumbs", &V::ShowRawProcessingThumbs, 1),
    Kept(L"HistRed", &V::HistRed, 1),
    Kept(L"HistGreen", &V::HistGreen, 1),
    Kept(L"HistBlue", &V::HistBlue, 1),
    Kept(L"HistGrey", &V::HistGrey, 0),
    Kept(L"ShowHistValues", &V::ShowHistValues, 1),
    Resettable(L"DecodeThreadInitialQuanta", &V::DecodeThreadInitialQuanta, 20, 20),
    Resettable(L"DecodeThreadPaintQuanta", &V::DecodeThreadPaintQuanta, 10, 10),
    Resettable(L"DecodeThreadStepQuanta", &V::DecodeThreadStepQuanta, 10, 10),
    Resettable(L"ViewTool", &V::ViewTool, 0, 0),
    Resettable(L"ViewerShowExposureWarning", &V::ViewerShowExposureWarning, 0, 0),
    Resettable(L"UsePeekster", &V::UsePeekster, 1, 1),
    Resettable(L"EnableAutoFadeFloatingWindows", &V::EnableAutoFadeFloatingWindows, 0, 0),
};

constexpr double kPanPositionUnits = 10000.0;
constexpr DWORD kPanPositionDefault = 5000;

// Truncated toward zero, as stored positions always were; positions outside
// what a DWORD holds are clamped rather than left undefined.
DWORD StoredPanPosition(double position)
{
    double scaled = position * kPanPositionUnits;
    if (!(scaled >= 0.0))
        return 0;
    if (scaled >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<DWORD>(scaled);
}

}  // namespace

CViewerOptions::CViewerOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CViewerOptions::~CViewerOptions() = default;

void CViewerOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kViewerDwords);
    ViewerPanLockPositionX = key.ReadDword(L"ViewerPanLockPositionX", kPanPositionDefault) / kPanPositionUnits;
    ViewerPanLockPositionY = key.ReadDword(L"ViewerPanLockPositionY", kPanPositionDefault) / kPanPositionUnits;
    std::unique_ptr<wchar_t[]> image(key.ReadString(L"ViewerBackgroundImage"));
    ViewerBackgroundImage = image ? image.get() : L"";
    RememberLoadedValues();
}

void CViewerOptions::Save() { SaveAllValues(); }

void CViewerOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kViewerDwords);
    writer.WriteDword(L"ViewerPanLockPositionX", StoredPanPosition(ViewerPanLockPositionX));
    writer.WriteDword(L"ViewerPanLockPositionY", StoredPanPosition(ViewerPanLockPositionY));
    writer.WriteString(L"ViewerBackgroundImage", ViewerBackgroundImage);
}

void CViewerOptions::Reset()
{
    ResetDwordOptions(*this, kViewerDwords);
    ViewerBackgroundImage.clear();
}

LONG* CViewerOptions::PaneField(int pane)
{
    switch (pane) {
    case 0: return &ViewerShowToolbar;
    case 1: return &ViewerShowStatusbar;
    case 2: return &ViewerShowPageView;
    case 3: return &ViewerShowHistogram;
    case 4: return &ViewerShowSurvey;
    case 5: return &ViewerShowMagnify;
    case 6: return &ViewerShowProperties;
    case 7: return &ViewerShowFilmstrip;
    case 9: return &ViewerShowInfoPalette;
    default: return nullptr;
    }
}

LONG CViewerOptions::GetPaneVisible(int pane) const
{
    const LONG* field = const_cast<CViewerOptions*>(this)->PaneField(pane);
    return field ? *field : 0;
}

void CViewerOptions::SetPaneVisible(int pane, LONG visible)
{
    if (LONG* field = PaneField(pane))
        *field = visible;
}
