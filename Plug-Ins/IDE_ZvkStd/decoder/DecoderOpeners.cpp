#include "FormatTables.h"

#include "bmp/DecodeBMP.h"
#include "gif/DecodeGIF.h"
#include "jpeg/DecodeJPEG.h"
#include "png/DecodePNG.h"
#include "tiff/DecodeTIFF.h"

namespace {

// Tried in this order: formats with a certain signature first; the layered
// format is a TIFF file.
constexpr DecoderOpener kOpeners[] = {&DecodeJPEG::Open, &DecodePNG::Open, &DecodeTIFF::Open, &DecodeGIF::Open,
                                      &DecodeBMP::Open};

}  // namespace

std::span<const DecoderOpener> DecoderOpeners()
{
    return kOpeners;
}
