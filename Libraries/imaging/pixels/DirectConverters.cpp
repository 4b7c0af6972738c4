#include "imaging/pixels/DirectConverters.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/pixels/RowConversion.h"
#include "imaging/pixels/RowLoop.h"

namespace {

using RowKernel = void (*)(const BYTE*, BYTE*, SIZE_T);

enum class Target { RGB24, RGBA32, RGB64, Grey8, Grey16 };

bool HasRows(const CDIBPtr& source) { return source && source->GetHeader() && source->GetRow(0); }

CDIBPtr MakeTarget(const CDIBPtr& source, Target kind)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    const LONG width = source->GetWidth(), height = source->GetHeader()->biHeight;
    switch (kind) {
    case Target::RGB24: return factory->GetDIB(width, height, 24, 0, nullptr, nullptr, false, 0);
    case Target::RGBA32: return factory->GetDIB(width, height, 32, 0, nullptr, nullptr, false, 0);
    case Target::RGB64: return factory->GetDIB(width, height, 64, 0, nullptr, nullptr, false, 0);
    case Target::Grey8: return factory->CreateGrey8(width, height, nullptr);
    case Target::Grey16: return factory->GetDIB(width, height, 16, 0, nullptr, nullptr, true, 0);
    }
    return {};
}

CDIBPtr Convert(const CDIBPtr& source, Target kind, RowKernel kernel, bool parallel, ImagingProgressCallback progress,
                void* context)
{
    if (!HasRows(source))
        return {};
    CDIBPtr target = MakeTarget(source, kind);
    if (!target)
        return {};
    const SIZE_T width = static_cast<SIZE_T>(source->GetWidth());
    const bool done = ForEachRow(source->GetHeight(), parallel, progress, context, [&](LONG y) {
        kernel(source->GetRow(y), target->GetRow(y), width);
    });
    return done ? target : CDIBPtr{};
}

} // namespace

CDIBPtr ConvertGrey16ToRGB24(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::RGB24, Grey16RowToRGB24, false, p, c);
}

CDIBPtr ConvertGrey16ToRGBA32(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::RGBA32, Grey16RowToRGBA32, false, p, c);
}

CDIBPtr ConvertGrey16ToRGB64(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::RGB64, Grey16RowToRGB64, false, p, c);
}

CDIBPtr ConvertGrey16ToGrey8(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::Grey8, Grey16RowToGrey8, false, p, c);
}

CDIBPtr ConvertRGB24ToRGBA32(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::RGBA32, RGB24RowToRGBA32, false, p, c);
}

CDIBPtr ConvertRGB24ToGrey16(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::Grey16, RGB24RowToGrey16, false, p, c);
}

CDIBPtr ConvertRGB24ToRGB64(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::RGB64, RGB24RowToRGB64, false, p, c);
}

CDIBPtr ConvertRGBA32ToRGB24(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::RGB24, RGBA32RowToRGB24, false, p, c);
}

CDIBPtr ConvertRGBA32ToRGB64(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::RGB64, RGBA32RowToRGB64, false, p, c);
}

CDIBPtr ConvertRGBA32ToGrey8(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::Grey8, RGBA32RowToGrey8, true, p, c);
}

CDIBPtr ConvertRGBA32ToLuminance8(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::Grey8, RGBA32RowToLuminance8, true, p, c);
}

CDIBPtr ConvertRGB64ToRGBA32(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::RGBA32, RGB64RowToRGBA32, false, p, c);
}

CDIBPtr ConvertRGB64ToRGB24(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::RGB24, RGB64RowToRGB24, true, p, c);
}

CDIBPtr ConvertRGB64ToGrey16(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::Grey16, RGB64RowToGrey16, false, p, c);
}

CDIBPtr ConvertGrey8ToRGBA32(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::RGBA32, Grey8RowToRGBA32, false, p, c);
}

CDIBPtr ConvertGrey8ToGrey16(const CDIBPtr& s, ImagingProgressCallback p, void* c)
{
    return Convert(s, Target::Grey16, Grey8RowToGrey16, false, p, c);
}
