#pragma once
// Writes a metadata list into an existing image file by container surgery
// and safe replacement: the file is rewritten into a temporary file beside
// it, read back and checked (the payload byte for byte, and the metadata:
// what the list asked, and the rest as it was), then put in place
// (common/files/SafeFileReplace.h). Whatever fails, the file stays as it
// was and the caller hears the failure.
#include "plugins/interface/MetadataInterface.h"

#include <cstdint>
#include <string>

// The codec's answers: 0 written; PI_ERR_ARGUMENT (-3) for a missing path
// or list; -14 when the file does not exist; PI_ERR_UNSUPPORTED (-4) for a
// file whose format is not rewritten in place or a kind the format does
// not carry; PI_ERR_DATA_MISSING (-5) when the file or its folder may not
// be written; PI_ERR_BAD_FORMAT (-7) for a damaged file or a block that
// does not fit the format; PI_ERR_GENERAL (-1) when writing or checking
// failed.
constexpr std::int32_t kMetadataFileMissing = -14;

std::int32_t WriteMetadataIntoFile(const std::string& path, const MD_MetadataList* list);
