#pragma once
// What the JPEG reader, writer and lossless transform share: libjpeg's error
// manager returning through a jump buffer instead of exiting, and the source
// manager that reads through the open block.
#include "decoder/DataSource.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

struct JpegErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool dataMissing = false;
};

// Installs the manager: errors longjmp to `jump`, warnings are silent.
jpeg_error_mgr* UseJpegErrorManager(JpegErrorManager& errors);

// Reads the compressed stream through `source`; a refused data request
// ends the stream with an error and sets dataMissing.
struct JpegSourceManager {
    jpeg_source_mgr manager;
    DataSource* source;
    JpegErrorManager* errors;
    std::uint64_t offset;
};
void UseJpegSource(j_decompress_ptr info, JpegSourceManager& manager, DataSource& source, JpegErrorManager& errors);
