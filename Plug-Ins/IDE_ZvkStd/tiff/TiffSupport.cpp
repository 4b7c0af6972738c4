#include "tiff/TiffSupport.h"

#include <algorithm>
#include <cstring>

namespace {

TiffStream* Stream(thandle_t handle)
{
    return static_cast<TiffStream*>(handle);
}

tmsize_t Read(thandle_t handle, void* target, tmsize_t count)
{
    TiffStream* stream = Stream(handle);
    if (count <= 0)
        return 0;
    std::size_t n = 0;
    if (stream->source) {
        n = stream->source->Read(stream->offset, target, static_cast<std::size_t>(count));
        if (n < static_cast<std::size_t>(count) && stream->offset + count <= stream->source->Size())
            stream->dataMissing = true;
    } else if (stream->offset < stream->bytes->size()) {
        n = std::min<std::size_t>(static_cast<std::size_t>(count), stream->bytes->size() - stream->offset);
        std::memcpy(target, stream->bytes->data() + stream->offset, n);
    }
    stream->offset += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t Write(thandle_t handle, void* data, tmsize_t count)
{
    TiffStream* stream = Stream(handle);
    if (!stream->bytes || count < 0)
        return -1;
    const std::size_t end = static_cast<std::size_t>(stream->offset) + static_cast<std::size_t>(count);
    if (stream->bytes->size() < end)
        stream->bytes->resize(end);
    std::memcpy(stream->bytes->data() + stream->offset, data, static_cast<std::size_t>(count));
    stream->offset = end;
    return count;
}

std::uint64_t Size(thandle_t handle)
{
    TiffStream* stream = Stream(handle);
    return stream->source ? stream->source->Size() : stream->bytes->size();
}

toff_t Seek(thandle_t handle, toff_t offset, int whence)
{
    TiffStream* stream = Stream(handle);
    std::uint64_t base = whence == SEEK_CUR ? stream->offset : whence == SEEK_END ? Size(handle) : 0;
    stream->offset = base + offset;
    return stream->offset;
}

int Close(thandle_t)
{
    return 0;
}

toff_t SizeProc(thandle_t handle)
{
    return Size(handle);
}

int Error(TIFF*, void* user, const char*, const char*, va_list)
{
    Stream(user)->failed = true;
    return 1;
}

int Warning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

}  // namespace

TIFF* OpenTiff(TiffStream& stream, const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, Error, &stream);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Warning, &stream);
    // Strips and tiles of real files stay far below this; hostile sizes fail.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(256) << 20);
    TIFF* tiff = TIFFClientOpenExt("stream", mode, &stream, Read, Write, Seek, Close, SizeProc, nullptr, nullptr,
                                   options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

void RegisterLayerInfoTag(TIFF* tiff)
{
    static const TIFFFieldInfo kLayerInfo = {kLayerInfoTag, TIFF_VARIABLE2, TIFF_VARIABLE2, TIFF_BYTE,
                                             FIELD_CUSTOM, 1, 1, const_cast<char*>("ZVK Layer Info")};
    TIFFMergeFieldInfo(tiff, &kLayerInfo, 1);
}
