#include "framework/gdiplus/StringFormat.h"

namespace Gdiplus {

const StringFormat* StringFormat::GenericDefault()
{
    static const StringFormat format;
    return &format;
}

const StringFormat* StringFormat::GenericTypographic()
{
    static const StringFormat format = [] {
        StringFormat f(StringFormatFlagsNoClip | StringFormatFlagsLineLimit | StringFormatFlagsNoFitBlackBox);
        f.SetTrimming(StringTrimmingNone);
        return f;
    }();
    return &format;
}

} // namespace Gdiplus
