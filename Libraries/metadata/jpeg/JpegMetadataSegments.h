#pragma once
// The metadata segments of a JPEG stream, found by walking its markers from
// SOI up to the first SOS (no pixel data is read): the EXIF TIFF block of
// the first APP1 "Exif", the first standard XMP packet (APP1) with its
// extended packet joined into it when every chunk arrived, the IPTC-IIM
// block of the Photoshop resource 0x0404 (APP13) and the first comment (COM).
// Every length is checked against what the stream holds; a stream that ends
// early keeps what was found before.
#include "platform/WinTypes.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct JpegMetadataSegments {
    std::vector<BYTE> exif;
    std::vector<BYTE> iptc;
    std::string xmp;
    std::string comment;
};

// False when the data does not begin with SOI.
bool ReadJpegMetadataSegments(const BYTE* data, std::size_t size, JpegMetadataSegments& segments);
// The same from an open file, reading only the marker headers and the
// segments of interest.
bool ReadJpegMetadataSegments(std::FILE* file, JpegMetadataSegments& segments);

// The IPTC-IIM block of a Photoshop image-resource block (the APP13 payload
// after "Photoshop 3.0\0"); empty when it holds none.
std::vector<BYTE> FindIptcResource(const BYTE* data, std::size_t size);
