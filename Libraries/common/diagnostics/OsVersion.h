#pragma once
// Tests of the operating-system version the program runs on. The program
// presents itself as running on the NT platform, version 10.0, the newest
// version it declares itself compatible with.
#include "platform/WinTypes.h"

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OsVersionRecord {
    DWORD majorVersion;
    DWORD minorVersion;
    DWORD buildNumber;
    DWORD platformId;
};

// The version record the system gives the program.
OsVersionRecord GetOsVersionRecord();

DWORD GetPlatformId();
// Both read the version once and keep it for the run.
BOOL IsWinXPOrLater();
BOOL IsWin2000();
// Read on every call.
BOOL IsOsVersionAtLeast(DWORD major, DWORD minor);
BOOL IsWindows4OrLater();
// By feature number 0 to 12; false for any other number.
BOOL IsOsFeatureAvailable(int feature);

namespace zvk::diagnostics {

// The rules above applied to a given version record.
bool VersionIsAtLeast(const OsVersionRecord& version, DWORD major, DWORD minor);
bool FeatureIsAvailable(const OsVersionRecord& version, int feature);
bool IsXPOrLaterVersion(const OsVersionRecord& version);
bool Is2000Version(const OsVersionRecord& version);

}  // namespace zvk::diagnostics
