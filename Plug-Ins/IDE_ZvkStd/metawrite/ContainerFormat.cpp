#include "metawrite/ContainerFormat.h"

#include "metawrite/GifContainer.h"
#include "metawrite/JpegContainer.h"
#include "metawrite/PngContainer.h"
#include "metawrite/TiffContainer.h"

#include <cstring>

namespace {

const ContainerFormat kJpeg{"JPEG", ReadJpegContainer, RewriteJpegContainer, true, true, true, true, true};
const ContainerFormat kPng{"PNG", ReadPngContainer, RewritePngContainer, true, true, false, true, true};
const ContainerFormat kTiff{"TIFF", ReadTiffContainer, RewriteTiffContainer, true, true, true, true, false,
                            NormaliseTiffEdit};
const ContainerFormat kGif{"GIF", ReadGifContainer, RewriteGifContainer, false, true, false, false, true};

bool Begins(const ByteBlock& file, const char* magic, std::size_t size)
{
    return file.size() >= size && std::memcmp(file.data(), magic, size) == 0;
}

}  // namespace

const ContainerFormat* FindContainerFormat(const ByteBlock& file)
{
    if (Begins(file, "\xFF\xD8\xFF", 3))
        return &kJpeg;
    if (Begins(file, "\x89PNG\r\n\x1A\n", 8))
        return &kPng;
    if (Begins(file, "II*\0", 4) || Begins(file, "MM\0*", 4))
        return &kTiff;
    if (Begins(file, "GIF87a", 6) || Begins(file, "GIF89a", 6))
        return &kGif;
    return nullptr;
}
