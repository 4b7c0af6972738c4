#pragma once
// The image formats the drawing layer reads and writes, by the class ids and
// format ids callers pass: PNG, JPEG, BMP and GIF are read; PNG, JPEG and
// BMP are written. Callers look encoders up by MIME type.
#include "framework/gdiplus/GdiplusTypes.h"
#include "framework/win/ComTypes.h"

#include <QByteArray>

namespace Gdiplus {

struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};

struct EncoderParameter {
    GUID Guid;
    ULONG NumberOfValues;
    ULONG Type;
    void* Value;
};
struct EncoderParameters {
    UINT Count;
    EncoderParameter Parameter[1];
};
constexpr ULONG EncoderParameterValueTypeLong = 4;

// Quality of a JPEG, one LONG value 0..100.
extern const GUID EncoderQuality;
extern const GUID ImageFormatBMP;
extern const GUID ImageFormatJPEG;
extern const GUID ImageFormatGIF;
extern const GUID ImageFormatPNG;

// The size of the encoder table in entries and bytes.
Status GetImageEncodersSize(UINT* count, UINT* size);
// Copies the table into `encoders` (`size` bytes from GetImageEncodersSize).
Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);
Status GetImageDecodersSize(UINT* count, UINT* size);
Status GetImageDecoders(UINT count, UINT size, ImageCodecInfo* decoders);

namespace codecs {
// Qt's name of the format an encoder writes; empty when none.
QByteArray WriterFormatOf(const CLSID& encoder);
// The format id of a format Qt named while reading.
GUID FormatIdOf(const QByteArray& qtFormat);
} // namespace codecs

} // namespace Gdiplus
