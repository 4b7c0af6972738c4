#include "png/PngSupport.h"

namespace {

void Warning(png_structp, png_const_charp) {}

[[noreturn]] void Error(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void Read(png_structp png, png_bytep target, png_size_t count)
{
    auto* context = static_cast<PngReadContext*>(png_get_io_ptr(png));
    if (context->source->Read(context->offset, target, count) != count) {
        context->dataMissing = true;
        png_error(png, "data missing");
    }
    context->offset += count;
}

}  // namespace

png_structp CreatePngReader(PngReadContext& context)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
    if (png)
        png_set_read_fn(png, &context, Read);
    return png;
}
