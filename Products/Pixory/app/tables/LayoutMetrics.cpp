#include "app/tables/LayoutMetrics.h"

#include <algorithm>

namespace {

constexpr ScaledSizeRow<LayoutMetric> kLayoutMetricRows[] = {
    {LayoutMetric::FilterDlgWideImageCx, ScaleRule::Y, 48},
    {LayoutMetric::FilterDlgImageSize, ScaleRule::YS, 16},
    {LayoutMetric::FilterDlgButtonGap, ScaleRule::X, 4},
    {LayoutMetric::EditModePageButtonGap, ScaleRule::X, 4},
    {LayoutMetric::EditModePageImageSize, ScaleRule::YS, 16},
    {LayoutMetric::EditModePageMargin, ScaleRule::X, 8},
    {LayoutMetric::DevelopPageImageSize, ScaleRule::XS, 24},
    {LayoutMetric::DevelopDlgSideMargin, ScaleRule::X, 12},
    {LayoutMetric::DevelopDlgHeight, ScaleRule::Y, 400},
    {LayoutMetric::PixelTargetingMargin, ScaleRule::Y, 10},
    {LayoutMetric::PixelTargetingButtonCy, ScaleRule::Y, 20},
    {LayoutMetric::PixelTargetingButtonCx, ScaleRule::X, 40},
    {LayoutMetric::PixelTargetingCaption1Top, ScaleRule::Y, 72},
    {LayoutMetric::PixelTargetingCaption1Bottom, ScaleRule::Y, 97},
    {LayoutMetric::PixelTargetingCaption2Top, ScaleRule::Y, 245},
    {LayoutMetric::PixelTargetingCaption2Bottom, ScaleRule::Y, 270},
    {LayoutMetric::PixelTargetingCaption3Top, ScaleRule::Y, 480},
    {LayoutMetric::PixelTargetingCaption3Bottom, ScaleRule::Y, 505},
    {LayoutMetric::PixelTargetingInset, ScaleRule::X, 5},
    {LayoutMetric::PixelTargetingToolbarTop, ScaleRule::Y, 32},
    {LayoutMetric::PixelTargetingCentreTop, ScaleRule::Y, 430},
    {LayoutMetric::PixelTargetingIconButtonSize, ScaleRule::Y, 22},
    {LayoutMetric::BrushSliderLeft, ScaleRule::X, 0},
    {LayoutMetric::BrushSliderGap, ScaleRule::Y, 1},
    {LayoutMetric::BrushSliderTop, ScaleRule::Y, 0},
    {LayoutMetric::BrushControlsImageSize, ScaleRule::XS, 16},
    {LayoutMetric::GradientControlsImageSize, ScaleRule::XS, 16},
    {LayoutMetric::RadialGradientControlsImageSize, ScaleRule::XS, 16},
    {LayoutMetric::UndoHistoryFooterCy, ScaleRule::Y, 30},
    {LayoutMetric::UndoHistoryGap, ScaleRule::Y, 4},
    {LayoutMetric::UndoHistoryHeaderCy, ScaleRule::Y, 25},
    {LayoutMetric::DevelopTabButtonSize, ScaleRule::Y, 20},
    {LayoutMetric::DevelopTabImageSize, ScaleRule::YS, 16},
    {LayoutMetric::BlurTypeButtonCy, ScaleRule::Y, 32},
    {LayoutMetric::BlurTypeButtonCx, ScaleRule::X, 32},
    {LayoutMetric::BlurTypeButtonGap, ScaleRule::X, 10},
    {LayoutMetric::RotateAngleImageSize, ScaleRule::YS, 16},
    {LayoutMetric::CropImageSize, ScaleRule::YS, 16},
    {LayoutMetric::DevelopGroupIconSize, ScaleRule::XS, 16},
    {LayoutMetric::DevelopGroupExtraCx, ScaleRule::X, 8},
    {LayoutMetric::NoiseTypeButtonCy, ScaleRule::Y, 32},
    {LayoutMetric::NoiseTypeButtonCx, ScaleRule::X, 32},
    {LayoutMetric::NoiseTypeButtonGap, ScaleRule::X, 20},
    {LayoutMetric::FullSizePreviewBottomInset, ScaleRule::Y, 4},
    {LayoutMetric::FullSizePreviewSideInset, ScaleRule::X, 4},
    {LayoutMetric::FullSizePreviewTopInset, ScaleRule::Y, 20},
    {LayoutMetric::DevelopBrushImageCx, ScaleRule::XS, 16},
    {LayoutMetric::DevelopBrushImageCy, ScaleRule::YS, 16},
    {LayoutMetric::BlendingPopupLeft, ScaleRule::X, 0},
    {LayoutMetric::BlendingPopupGap, ScaleRule::Y, 1},
    {LayoutMetric::BlendingPopupTop, ScaleRule::Y, 0},
    {LayoutMetric::FancySliderValueCy, ScaleRule::Y, 24},
    {LayoutMetric::FancySliderBelowBoxCy, ScaleRule::Y, 16},
    {LayoutMetric::FancySliderValueCx, ScaleRule::X, 35},
    {LayoutMetric::FancySliderValueTop, ScaleRule::Y, 5},
    {LayoutMetric::ZoomSliderButtonCx, ScaleRule::XS, 18},
    {LayoutMetric::ZoomSliderBoxCx, ScaleRule::X, 65},
    {LayoutMetric::ZoomSliderCy, ScaleRule::Y, 21},
    {LayoutMetric::ZoomSliderIconSize, ScaleRule::XS, 16},
    {LayoutMetric::ZoomSliderGap, ScaleRule::X, 4},
    {LayoutMetric::ZoomSliderTrackCx, ScaleRule::X, 65},
    {LayoutMetric::BitmapSliderThumbCx, ScaleRule::X, 13},
    {LayoutMetric::BitmapSliderThumbCy, ScaleRule::Y, 11},
    {LayoutMetric::AddFileViewImageSize, ScaleRule::Y, 16},
    {LayoutMetric::AddFileViewCornerSize, ScaleRule::Y, 16},
    {LayoutMetric::ThumbListViewIconSize, ScaleRule::YS, 16},
};

static_assert(std::size(kLayoutMetricRows) == static_cast<std::size_t>(LayoutMetric::Count));
static_assert(RowsFollowTheirIds(kLayoutMetricRows));

constexpr int kUndoHistoryMaxRows = 15;

} // namespace

LayoutMetrics::LayoutMetrics() : LayoutMetrics(Compute(ScreenDpiValues{})) {}

LayoutMetrics LayoutMetrics::Compute(const ScreenDpiValues& dpi)
{
    LayoutMetrics metrics(Uncomputed{});
    for (const ScaledSizeRow<LayoutMetric>& row : kLayoutMetricRows)
        metrics.metrics_[static_cast<std::size_t>(row.id)] = ApplyScaleRule(dpi, row.rule, row.base);
    return metrics;
}

ScaledSizeRow<LayoutMetric> LayoutMetrics::Row(LayoutMetric metric)
{
    return kLayoutMetricRows[static_cast<std::size_t>(metric)];
}

LayoutSize LayoutMetrics::DevelopBrushImageSize() const
{
    return {(*this)[LayoutMetric::DevelopBrushImageCx], (*this)[LayoutMetric::DevelopBrushImageCy]};
}

LayoutSize LayoutMetrics::ZoomSliderPreferredSize(bool withComboBox) const
{
    const LayoutMetrics& m = *this;
    const int buttons = 2 * m[LayoutMetric::ZoomSliderButtonCx];
    const int width = withComboBox
                          ? m[LayoutMetric::ZoomSliderGap] + buttons + m[LayoutMetric::ZoomSliderBoxCx] +
                                m[LayoutMetric::ZoomSliderTrackCx]
                          : m[LayoutMetric::ZoomSliderTrackCx] + buttons;
    return {width, m[LayoutMetric::ZoomSliderCy]};
}

int LayoutMetrics::UndoHistoryHeight(int entries, int rowHeight, int dialogFrameCy) const
{
    const LayoutMetrics& m = *this;
    const int rows = std::clamp(entries, 0, kUndoHistoryMaxRows);
    return rowHeight * rows + 2 * dialogFrameCy + 3 * m[LayoutMetric::UndoHistoryGap] +
           m[LayoutMetric::UndoHistoryFooterCy] + m[LayoutMetric::UndoHistoryHeaderCy];
}

LayoutRect LayoutMetrics::FullSizePreviewImageRect(const LayoutRect& client) const
{
    const LayoutMetrics& m = *this;
    return {client.left + m[LayoutMetric::FullSizePreviewSideInset],
            client.top + m[LayoutMetric::FullSizePreviewTopInset],
            client.right - m[LayoutMetric::FullSizePreviewSideInset],
            client.bottom - m[LayoutMetric::FullSizePreviewBottomInset]};
}
