#pragma once
// A two-colour pattern: the background colour under a pattern of the
// foreground colour, fixed to the device's pixel grid.
#include "framework/gdiplus/Brush.h"

namespace Gdiplus {

class HatchBrush : public Brush {
public:
    HatchBrush(HatchStyle style, const Color& fore, const Color& back = Color(0xFF000000));
    Brush* Clone() const override { return new HatchBrush(*this); }
    HatchStyle GetHatchStyle() const { return style_; }
    Status GetForegroundColor(Color* color) const;
    Status GetBackgroundColor(Color* color) const;
    std::vector<QBrush> Layers() const override;

private:
    HatchStyle style_;
    Color fore_;
    Color back_;
};

} // namespace Gdiplus
