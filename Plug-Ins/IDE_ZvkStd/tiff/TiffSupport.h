#pragma once
// libtiff over the module's own streams: reading through the open block,
// writing into memory. Errors go to the handle's own handler, which keeps
// the first text; nothing touches libtiff's process-wide handlers.
#include "decoder/DataSource.h"

#include <cstdint>
#include <string>
#include <vector>

#include <tiffio.h>

// The private tag of the layered format holding each page's text.
constexpr ttag_t kLayerInfoTag = 65000;

struct TiffStream {
    DataSource* source = nullptr;             // reading
    std::vector<std::uint8_t>* bytes = nullptr;   // writing (and reading back)
    std::uint64_t offset = 0;
    bool dataMissing = false;
    bool failed = false;
};

// "r" reads `stream.source`, "w" writes `stream.bytes`; null on failure.
TIFF* OpenTiff(TiffStream& stream, const char* mode);

// Lets a written handle carry the layer text tag.
void RegisterLayerInfoTag(TIFF* tiff);
