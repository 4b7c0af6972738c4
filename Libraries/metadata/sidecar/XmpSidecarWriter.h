#pragma once
// Writing the XMP of a list into an image's sidecar (XmpSidecarPath: the
// image's path with ".xmp" appended). An existing sidecar is merged with,
// not replaced: its properties that the list does not carry stay. One that
// does not parse is never overwritten, since it may hold another program's
// work. The file is replaced safely (common/files/SafeFileReplace.h).
#include <string>

class CMetadataList;

enum class SidecarWriteResult { kWritten, kNoXmp, kExistingUnreadable, kReadOnly, kFailed };

// Writes the list's XMP packet with its own-fields packet merged over it.
SidecarWriteResult WriteXmpSidecar(const std::wstring& imagePath, const CMetadataList* list);
