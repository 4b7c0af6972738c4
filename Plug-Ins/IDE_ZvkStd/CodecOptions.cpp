#include "CodecOptions.h"

#include "common/registry/RegistryKey.h"

CodecOptions& Options()
{
    static CodecOptions options;
    return options;
}

void ReadCodecOptions()
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, L"Software\\Zvk Systems\\PlugIns\\IDE_ZvkStd");
    // A missing key or value counts as on.
    Options().exifRotate = key.ReadDword(L"ExifRotate", 1) != 0;
}
