#include "framework/gdiplus/HatchBrush.h"

#include <QImage>

namespace Gdiplus {

namespace {

// The percentage styles as 8x8 patterns whose share of foreground pixels is
// nearest the name; the line styles as Qt's own patterns.
Qt::BrushStyle LineStyle(HatchStyle style)
{
    switch (style) {
    case HatchStyleHorizontal: return Qt::HorPattern;
    case HatchStyleVertical: return Qt::VerPattern;
    case HatchStyleForwardDiagonal: return Qt::BDiagPattern;
    case HatchStyleBackwardDiagonal: return Qt::FDiagPattern;
    case HatchStyleCross: return Qt::CrossPattern;
    case HatchStyleDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

int PercentOf(HatchStyle style)
{
    static constexpr int percent[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
    const int i = int(style) - int(HatchStyle05Percent);
    return i >= 0 && i < 12 ? percent[i] : 50;
}

QImage PercentPattern(int percent, QColor fore)
{
    // Ordered dither thresholds of an 8x8 Bayer matrix: the first n cells in
    // threshold order are foreground, spread evenly; 50 % is a checker board.
    static constexpr int bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                        {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                                        {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                                        {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
    QImage pattern(8, 8, QImage::Format_ARGB32_Premultiplied);
    pattern.fill(Qt::transparent);
    const int cells = (percent * 64 + 50) / 100;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (bayer[y][x] < cells)
                pattern.setPixelColor(x, y, fore);
    return pattern;
}

} // namespace

HatchBrush::HatchBrush(HatchStyle style, const Color& fore, const Color& back)
    : Brush(BrushTypeHatchFill), style_(style), fore_(fore), back_(back)
{
    if (style < HatchStyleHorizontal || style > HatchStyle90Percent)
        SetStatus(InvalidParameter);
}

Status HatchBrush::GetForegroundColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = fore_;
    return Ok;
}

Status HatchBrush::GetBackgroundColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = back_;
    return Ok;
}

std::vector<QBrush> HatchBrush::Layers() const
{
    const QColor fore = QColorOfArgb(fore_.GetValue());
    QBrush pattern;
    if (const Qt::BrushStyle line = LineStyle(style_); line != Qt::NoBrush)
        pattern = QBrush(fore, line);
    else
        pattern = QBrush(PercentPattern(PercentOf(style_), fore));
    return {QBrush(QColorOfArgb(back_.GetValue())), pattern};
}

} // namespace Gdiplus
