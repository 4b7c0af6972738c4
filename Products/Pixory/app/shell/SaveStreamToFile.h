#pragma once
#include "framework/ole/Stream.h"

#include <string>

// Copies the rest of the stream into a new file (replacing an old one),
// creating the file's folder with its missing parents first. True only
// when the whole stream was written; on a read or write error the partial
// file is removed, so no truncated copy is left looking complete.
bool SaveStreamToFile(IStream* stream, const std::wstring& path);
