#pragma once
// How text is laid out in a rectangle: alignment along and across lines,
// wrapping, trimming and the hot-key prefix.
#include "framework/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class StringFormat : public GdiplusBase {
public:
    explicit StringFormat(INT flags = 0, LANGID language = 0) : flags_(flags) { (void)language; }
    StringFormat* Clone() const { return new StringFormat(*this); }
    // Near alignment, wrapping, no trimming beyond characters.
    static const StringFormat* GenericDefault();
    // No padding, no wrapping (flags NoClip | LineLimit | NoFitBlackBox).
    static const StringFormat* GenericTypographic();

    Status SetFormatFlags(INT flags) { flags_ = flags; return Ok; }
    INT GetFormatFlags() const { return flags_; }
    Status SetAlignment(StringAlignment a) { return Check(a) ? (alignment_ = a, Ok) : SetStatus(InvalidParameter); }
    StringAlignment GetAlignment() const { return alignment_; }
    Status SetLineAlignment(StringAlignment a) { return Check(a) ? (lineAlignment_ = a, Ok) : SetStatus(InvalidParameter); }
    StringAlignment GetLineAlignment() const { return lineAlignment_; }
    Status SetHotkeyPrefix(HotkeyPrefix p) { hotkey_ = p; return Ok; }
    HotkeyPrefix GetHotkeyPrefix() const { return hotkey_; }
    Status SetTrimming(StringTrimming t) { trimming_ = t; return Ok; }
    StringTrimming GetTrimming() const { return trimming_; }

private:
    static bool Check(StringAlignment a) { return a >= StringAlignmentNear && a <= StringAlignmentFar; }

    INT flags_;
    StringAlignment alignment_ = StringAlignmentNear;
    StringAlignment lineAlignment_ = StringAlignmentNear;
    HotkeyPrefix hotkey_ = HotkeyPrefixNone;
    StringTrimming trimming_ = StringTrimmingCharacter;
};

} // namespace Gdiplus
