#pragma once
// Pixel sizes of the Edit-mode dialogs, the Develop screens and a few
// controls, each a 96-DPI base with its rule, computed in one step from the
// screen of start-up, plus the layouts built from them.
#include "app/tables/ScaleRule.h"

#include <array>

enum class LayoutMetric
{
    FilterDlgWideImageCx,
    FilterDlgImageSize,
    FilterDlgButtonGap,
    EditModePageButtonGap,
    EditModePageImageSize,
    EditModePageMargin,
    DevelopPageImageSize,
    DevelopDlgSideMargin,
    DevelopDlgHeight,
    PixelTargetingMargin,
    PixelTargetingButtonCy,
    PixelTargetingButtonCx,
    PixelTargetingCaption1Top,
    PixelTargetingCaption1Bottom,
    PixelTargetingCaption2Top,
    PixelTargetingCaption2Bottom,
    PixelTargetingCaption3Top,
    PixelTargetingCaption3Bottom,
    PixelTargetingInset,
    PixelTargetingToolbarTop,
    PixelTargetingCentreTop,
    PixelTargetingIconButtonSize,
    BrushSliderLeft,
    BrushSliderGap,
    BrushSliderTop,
    BrushControlsImageSize,
    GradientControlsImageSize,
    RadialGradientControlsImageSize,
    UndoHistoryFooterCy,
    UndoHistoryGap,
    UndoHistoryHeaderCy,
    DevelopTabButtonSize,
    DevelopTabImageSize,
    BlurTypeButtonCy,
    BlurTypeButtonCx,
    BlurTypeButtonGap,
    RotateAngleImageSize,
    CropImageSize,
    DevelopGroupIconSize,
    DevelopGroupExtraCx,
    NoiseTypeButtonCy,
    NoiseTypeButtonCx,
    NoiseTypeButtonGap,
    FullSizePreviewBottomInset,
    FullSizePreviewSideInset,
    FullSizePreviewTopInset,
    DevelopBrushImageCx,
    DevelopBrushImageCy,
    BlendingPopupLeft,
    BlendingPopupGap,
    BlendingPopupTop,
    FancySliderValueCy,
    FancySliderBelowBoxCy,
    FancySliderValueCx,
    FancySliderValueTop,
    ZoomSliderButtonCx,
    ZoomSliderBoxCx,
    ZoomSliderCy,
    ZoomSliderIconSize,
    ZoomSliderGap,
    ZoomSliderTrackCx,
    BitmapSliderThumbCx,
    BitmapSliderThumbCy,
    AddFileViewImageSize,
    AddFileViewCornerSize,
    ThumbListViewIconSize,
    Count,
};

struct LayoutSize
{
    int cx;
    int cy;
};

struct LayoutRect
{
    int left;
    int top;
    int right;
    int bottom;
};

class LayoutMetrics
{
public:
    // Every metric at 96 DPI (its base).
    LayoutMetrics();

    static LayoutMetrics Compute(const ScreenDpiValues& dpi);

    int operator[](LayoutMetric metric) const { return metrics_[static_cast<std::size_t>(metric)]; }

    static ScaledSizeRow<LayoutMetric> Row(LayoutMetric metric);

    // The images of the develop brush selection's mode buttons.
    LayoutSize DevelopBrushImageSize() const;

    // The zoom slider's preferred size, with or without its combo box.
    LayoutSize ZoomSliderPreferredSize(bool withComboBox) const;

    // The undo history popup's height for `entries` rows: it grows up to 15
    // rows and then stays.
    int UndoHistoryHeight(int entries, int rowHeight, int dialogFrameCy) const;

    // The rectangle the full-size preview draws its image into.
    LayoutRect FullSizePreviewImageRect(const LayoutRect& client) const;

private:
    struct Uncomputed
    {
    };
    explicit LayoutMetrics(Uncomputed) {}

    std::array<int, static_cast<std::size_t>(LayoutMetric::Count)> metrics_{};
};
