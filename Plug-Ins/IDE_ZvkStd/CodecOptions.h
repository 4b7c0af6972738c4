#pragma once
// The module's options, read from the registry at initialisation and by
// ReloadOptions; the only state every open image shares.
#include <atomic>

struct CodecOptions {
    // "ExifRotate": decoders turn pages upright by their orientation tag.
    std::atomic<bool> exifRotate{true};
};

CodecOptions& Options();
// Reads the options again from the module's registry key.
void ReadCodecOptions();
