#include "framework/gdiplus/ImageCodecs.h"

#include <cstring>

namespace Gdiplus {

namespace {

constexpr GUID Encoder(DWORD last)
{
    return GUID{0x557CF400u + last, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}
constexpr GUID Format(DWORD first)
{
    return GUID{first, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}

constexpr DWORD kEncoder = 0x1;
constexpr DWORD kDecoder = 0x2;
constexpr DWORD kBuiltin = 0x10000;

struct CodecRow {
    ImageCodecInfo info;
    const char* qtFormat;
};

const CodecRow* Rows(size_t* count)
{
    static const CodecRow rows[] = {
        {{Encoder(0), Format(0xB96B3CAB), L"Built-in BMP Codec", nullptr, L"BMP", L"*.BMP;*.DIB;*.RLE", L"image/bmp",
          kEncoder | kDecoder | kBuiltin, 1, 0, 0, nullptr, nullptr},
         "bmp"},
        {{Encoder(1), Format(0xB96B3CAE), L"Built-in JPEG Codec", nullptr, L"JPEG", L"*.JPG;*.JPEG;*.JPE;*.JFIF",
          L"image/jpeg", kEncoder | kDecoder | kBuiltin, 1, 0, 0, nullptr, nullptr},
         "jpeg"},
        {{Encoder(2), Format(0xB96B3CB0), L"Built-in GIF Codec", nullptr, L"GIF", L"*.GIF", L"image/gif",
          kDecoder | kBuiltin, 1, 0, 0, nullptr, nullptr},
         "gif"},
        {{Encoder(6), Format(0xB96B3CAF), L"Built-in PNG Codec", nullptr, L"PNG", L"*.PNG", L"image/png",
          kEncoder | kDecoder | kBuiltin, 1, 0, 0, nullptr, nullptr},
         "png"},
    };
    *count = std::size(rows);
    return rows;
}

Status SizeOf(DWORD flag, UINT* count, UINT* size)
{
    if (!count || !size)
        return InvalidParameter;
    size_t n = 0;
    const CodecRow* rows = Rows(&n);
    UINT matching = 0;
    for (size_t i = 0; i < n; ++i)
        if (rows[i].info.Flags & flag)
            ++matching;
    *count = matching;
    *size = matching * UINT(sizeof(ImageCodecInfo));
    return Ok;
}

Status Copy(DWORD flag, UINT count, UINT size, ImageCodecInfo* out)
{
    UINT expected = 0, bytes = 0;
    SizeOf(flag, &expected, &bytes);
    if (!out || count != expected || size < bytes)
        return InvalidParameter;
    size_t n = 0;
    const CodecRow* rows = Rows(&n);
    for (size_t i = 0; i < n; ++i)
        if (rows[i].info.Flags & flag)
            *out++ = rows[i].info;
    return Ok;
}

} // namespace

const GUID EncoderQuality{0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};
const GUID ImageFormatBMP = Format(0xB96B3CAB);
const GUID ImageFormatJPEG = Format(0xB96B3CAE);
const GUID ImageFormatGIF = Format(0xB96B3CB0);
const GUID ImageFormatPNG = Format(0xB96B3CAF);

Status GetImageEncodersSize(UINT* count, UINT* size) { return SizeOf(kEncoder, count, size); }
Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders) { return Copy(kEncoder, count, size, encoders); }
Status GetImageDecodersSize(UINT* count, UINT* size) { return SizeOf(kDecoder, count, size); }
Status GetImageDecoders(UINT count, UINT size, ImageCodecInfo* decoders) { return Copy(kDecoder, count, size, decoders); }

namespace codecs {

QByteArray WriterFormatOf(const CLSID& encoder)
{
    size_t n = 0;
    const CodecRow* rows = Rows(&n);
    for (size_t i = 0; i < n; ++i)
        if ((rows[i].info.Flags & kEncoder) && rows[i].info.Clsid == encoder)
            return rows[i].qtFormat;
    return {};
}

GUID FormatIdOf(const QByteArray& qtFormat)
{
    const QByteArray f = qtFormat.toLower() == "jpg" ? QByteArray("jpeg") : qtFormat.toLower();
    size_t n = 0;
    const CodecRow* rows = Rows(&n);
    for (size_t i = 0; i < n; ++i)
        if (f == rows[i].qtFormat)
            return rows[i].info.FormatID;
    return GUID_NULL;
}

} // namespace codecs

} // namespace Gdiplus
