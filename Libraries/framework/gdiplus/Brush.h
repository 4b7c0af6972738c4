#pragma once
// Brushes fill areas. Each kind turns itself into the Qt brushes painted one
// over the other (a hatch needs its background first); coordinates of
// gradients are world coordinates, so the graphics' transform moves them.
#include "framework/gdiplus/GdiplusTypes.h"

#include <QBrush>
#include <QPainterPath>

#include <optional>
#include <vector>

namespace Gdiplus {

enum BrushType {
    BrushTypeSolidColor = 0,
    BrushTypeHatchFill = 1,
    BrushTypeTextureFill = 2,
    BrushTypePathGradient = 3,
    BrushTypeLinearGradient = 4,
};

QColor QColorOfArgb(ARGB argb);

class Brush : public GdiplusBase {
public:
    virtual ~Brush() = default;
    virtual Brush* Clone() const = 0;
    BrushType GetType() const { return type_; }

    // The Qt brushes to paint, first to last.
    virtual std::vector<QBrush> Layers() const = 0;
    // An area outside which the brush paints nothing (world coordinates).
    virtual std::optional<QPainterPath> Bounds() const { return std::nullopt; }

protected:
    explicit Brush(BrushType type) : type_(type) {}
    Brush(const Brush&) = default;
    Brush& operator=(const Brush&) = default;

private:
    BrushType type_;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), color_(color) {}
    Brush* Clone() const override { return new SolidBrush(*this); }
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);
    std::vector<QBrush> Layers() const override { return {QBrush(QColorOfArgb(color_.GetValue()))}; }

private:
    Color color_;
};

} // namespace Gdiplus
