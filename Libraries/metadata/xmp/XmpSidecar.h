#pragma once
// XMP sidecar files. The program writes a sidecar as the image's path with
// ".xmp" appended ("IMG_1.CR2.xmp"), so that two images differing only in
// their extension never share one; it reads that name first and, when it
// does not exist, the name with the extension replaced ("IMG_1.xmp"), which
// other programs write.
#include <string>

std::wstring XmpSidecarPath(const std::wstring& imagePath);
// The sidecar to read: the appended name, else the replaced one, else empty.
std::wstring FindXmpSidecar(const std::wstring& imagePath);
