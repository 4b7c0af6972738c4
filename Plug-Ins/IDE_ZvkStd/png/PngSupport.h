#pragma once
// libpng's reader over the open block: errors return through the jump
// buffer, reads go through the data source.
#include "decoder/DataSource.h"

#include <png.h>

struct PngReadContext {
    DataSource* source;
    std::uint64_t offset;
    bool dataMissing;
};

// A read struct with silent warnings, errors through png_jmpbuf, and reads
// from `context`; null when libpng cannot make one.
png_structp CreatePngReader(PngReadContext& context);
