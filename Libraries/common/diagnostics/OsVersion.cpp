#include "common/diagnostics/OsVersion.h"

#include <iterator>

namespace {

// Filled once, by whichever thread asks first; the value is the same either way.
const OsVersionRecord& CachedVersion()
{
    static const OsVersionRecord version = GetOsVersionRecord();
    return version;
}

struct FeatureVersion {
    DWORD major;
    DWORD minor;
};

// Minimum version of each feature number; feature 0 needs nothing.
constexpr FeatureVersion kFeatureVersions[] = {
    {0, 0}, {4, 0}, {4, 0}, {4, 10}, {4, 90}, {5, 0}, {5, 1},
    {5, 2}, {6, 0}, {6, 1}, {6, 2}, {6, 3}, {10, 0},
};

}  // namespace

namespace zvk::diagnostics {

bool VersionIsAtLeast(const OsVersionRecord& version, DWORD major, DWORD minor)
{
    return version.majorVersion > major ||
           (version.majorVersion == major && version.minorVersion >= minor);
}

bool FeatureIsAvailable(const OsVersionRecord& version, int feature)
{
    if (feature == 0) {
        return true;
    }
    if (feature < 0 || feature >= static_cast<int>(std::size(kFeatureVersions))) {
        return false;
    }
    return VersionIsAtLeast(version, kFeatureVersions[feature].major, kFeatureVersions[feature].minor);
}

bool IsXPOrLaterVersion(const OsVersionRecord& version)
{
    return version.platformId == VER_PLATFORM_WIN32_NT &&
           (version.majorVersion > 5 || (version.majorVersion == 5 && version.minorVersion > 0));
}

bool Is2000Version(const OsVersionRecord& version)
{
    return version.platformId == VER_PLATFORM_WIN32_NT && version.majorVersion == 5 &&
           version.minorVersion == 0;
}

}  // namespace zvk::diagnostics

OsVersionRecord GetOsVersionRecord()
{
    return OsVersionRecord{10, 0, 19045, VER_PLATFORM_WIN32_NT};
}

DWORD GetPlatformId()
{
    return GetOsVersionRecord().platformId;
}

BOOL IsWinXPOrLater()
{
    return zvk::diagnostics::IsXPOrLaterVersion(CachedVersion()) ? TRUE : FALSE;
}

BOOL IsWin2000()
{
    return zvk::diagnostics::Is2000Version(CachedVersion()) ? TRUE : FALSE;
}

BOOL IsOsVersionAtLeast(DWORD major, DWORD minor)
{
    return zvk::diagnostics::VersionIsAtLeast(GetOsVersionRecord(), major, minor) ? TRUE : FALSE;
}

BOOL IsWindows4OrLater()
{
    return GetOsVersionRecord().majorVersion > 3 ? TRUE : FALSE;
}

BOOL IsOsFeatureAvailable(int feature)
{
    return zvk::diagnostics::FeatureIsAvailable(GetOsVersionRecord(), feature) ? TRUE : FALSE;
}
