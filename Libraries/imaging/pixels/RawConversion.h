#pragma once
// Conversions of a bare bitmap (a BITMAPINFOHEADER followed by its colour
// table, and a separate block of rows in memory order) to the low-depth,
// palette and 24-bit formats. The source rows have the Windows row length,
// except 32-bit rows, which have the buffers' 16-byte padded one. Outputs
// are a new header (40 bytes and, for 1, 4 and 8 bits, room for 2, 16 or 256
// entries, colours-used = the entries filled) and new rows of the Windows
// row length, both from the array allocator and owned by the caller.
//
// Every entry returns false with no output for a source it does not accept,
// a target outside the table, allocation failure or a cancelling callback
// (after freeing whatever it allocated). Two-pass conversions report their
// first pass as rows 0 ... h - 1 of 2h and their second as h ... 2h - 1.
#include "imaging/buffer/ImagingProgress.h"
#include "platform/BitmapRecords.h"

// With equal codes, and a source above 8 bits or no colour table, the
// outputs are the inputs themselves (nothing allocated; not to be freed)
// and the result is true. `colorTable` (entries blue, green, red, 0) is the
// palette to map to; `colorCount` 0 means the target's default.
bool ConvertRawDIBFormat(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, int targetFormat,
                         BYTE** outHeader, BYTE** outPixels, ImagingProgressCallback progress, void* context,
                         const RGBQUAD* colorTable, int colorCount);

// One entry per target, with the arguments above but the target.
bool RawConvertToRGB555(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                        BYTE** outPixels, ImagingProgressCallback progress, void* context,
                        const RGBQUAD* colorTable, int colorCount);
bool RawConvertToRGB24(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                       BYTE** outPixels, ImagingProgressCallback progress, void* context,
                       const RGBQUAD* colorTable, int colorCount);
// 16 bits per channel from the same sources as RGB24 (RGBA32 aside): each
// byte v as v x 256, alpha 0xFFFF, so that the header tells the truth.
bool RawConvertToRGB64(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                       BYTE** outPixels, ImagingProgressCallback progress, void* context,
                       const RGBQUAD* colorTable, int colorCount);
bool RawConvertToGrey1(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                       BYTE** outPixels, ImagingProgressCallback progress, void* context,
                       const RGBQUAD* colorTable, int colorCount);
bool RawConvertToGrey4(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                       BYTE** outPixels, ImagingProgressCallback progress, void* context,
                       const RGBQUAD* colorTable, int colorCount);
bool RawConvertToGrey8(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                       BYTE** outPixels, ImagingProgressCallback progress, void* context,
                       const RGBQUAD* colorTable, int colorCount);
bool RawConvertToPalette1(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                          BYTE** outPixels, ImagingProgressCallback progress, void* context,
                          const RGBQUAD* colorTable, int colorCount);
bool RawConvertToPalette4(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                          BYTE** outPixels, ImagingProgressCallback progress, void* context,
                          const RGBQUAD* colorTable, int colorCount);
bool RawConvertToPalette8(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                          BYTE** outPixels, ImagingProgressCallback progress, void* context,
                          const RGBQUAD* colorTable, int colorCount);
// Always false: RGBA32 comes from the direct converters.
bool RawConvertToRGBA32(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                        BYTE** outPixels, ImagingProgressCallback progress, void* context,
                        const RGBQUAD* colorTable, int colorCount);
