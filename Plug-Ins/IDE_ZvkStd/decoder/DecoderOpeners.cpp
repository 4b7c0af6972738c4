#include "FormatTables.h"

#include "bmp/DecodeBMP.h"
#include "gif/DecodeGIF.h"
#include "jpeg/DecodeJPEG.h"
#include "pcx/DecodePCX.h"
#include "png/DecodePNG.h"
#include "tga/DecodeTGA.h"
#include "tiff/DecodeTIFF.h"
#include "wbmp/DecodeWBMP.h"

namespace {

// Tried in this order: formats with a certain signature first, then PCX,
// then the two without one (a wireless bitmap must fill its file exactly,
// so it goes before TGA, whose header it could resemble). The layered
// format is a TIFF file.
constexpr DecoderOpener kOpeners[] = {&DecodeJPEG::Open, &DecodePNG::Open, &DecodeTIFF::Open, &DecodeGIF::Open,
                                      &DecodeBMP::Open,  &DecodePCX::Open, &DecodeWBMP::Open, &DecodeTGA::Open};

}  // namespace

std::span<const DecoderOpener> DecoderOpeners()
{
    return kOpeners;
}
