#include "commonui/menu/MenuOsVersion.h"

namespace zvk {

int MenuOsVersionClassFor(const OsVersionRecord& version, bool topBitSet)
{
    if (topBitSet) {
        if (version.majorVersion < 4)
            return 0;
        if (version.majorVersion == 4 && version.minorVersion == 10)
            return 3;
        if (version.majorVersion == 4 && version.minorVersion == 90)
            return 4;
        return 2;
    }
    if (version.majorVersion == 4)
        return 5;
    if (version.majorVersion == 5 && version.minorVersion == 0)
        return 6;
    if (version.majorVersion == 5 && version.minorVersion == 1)
        return 7;
    return 1;
}

} // namespace zvk

int GetMenuOsVersionClass()
{
    const OsVersionRecord version = GetOsVersionRecord();
    return zvk::MenuOsVersionClassFor(version, version.platformId != VER_PLATFORM_WIN32_NT);
}
