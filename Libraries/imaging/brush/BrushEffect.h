#pragma once
// Painting an effect image into a target through a brush stroke: the
// retouch brushes (dodge and burn, saturation, blur, sharpen) and the
// drawing tool's default brush.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/composite/CompositeBuffers.h"

// In place. Of the parameters the alpha mode, x and y (the stroke mask's
// top-left corner in picture coordinates), the blend mode and the opacity
// are used. The effect has the target's size (converted to its format when
// the bit counts differ); the stroke mask is Grey8 of any size; the
// selection, when given, Grey8 of the target's size, and a selection byte of
// 0 protects its pixel. Targets of 16 bits per channel and anything that
// does not fit are left as they are.
void ApplyBrushEffect(const CDIBPtr& target, const CDIBPtr& effect, const CDIBPtr& strokeMask,
                      const CompositeParams& params, const CDIBPtr& selection);
