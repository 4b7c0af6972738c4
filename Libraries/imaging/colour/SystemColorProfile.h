#pragma once
// Colour profiles as the system engine (engine code 1) sees them: opened
// read-only from a file, checked for validity, with their 128-byte header in
// host byte order. The engine runs on Little CMS as well; only its
// vocabulary is the system's.
#include "platform/WinTypes.h"

#include <string>

struct CIEXYZ {
    LONG ciexyzX;
    LONG ciexyzY;
    LONG ciexyzZ;
};

// The ICC header; every multi-byte field in host byte order.
struct PROFILEHEADER {
    DWORD phSize;
    DWORD phCMMType;
    DWORD phVersion;
    DWORD phClass;
    DWORD phDataColorSpace;
    DWORD phConnectionSpace;
    DWORD phDateTime[3];
    DWORD phSignature;
    DWORD phPlatform;
    DWORD phProfileFlags;
    DWORD phManufacturer;
    DWORD phModel;
    DWORD phAttributes[2];
    DWORD phRenderingIntent;
    CIEXYZ phIlluminant;
    DWORD phCreator;
    BYTE phReserved[44];
};
static_assert(sizeof(PROFILEHEADER) == 128);

// The device class of printer profiles, 'prtr'.
constexpr DWORD CLASS_PRINTER = 0x70727472;

struct SystemColorProfile;
using HPROFILE = SystemColorProfile*;

// The profile at the path, or null: for a null or empty path, a file that
// does not open, and a profile that fails the validity test (it is closed
// first).
HPROFILE OpenSystemColorProfile(const wchar_t* path);
BOOL CloseColorProfile(HPROFILE profile);
BOOL GetColorProfileHeader(HPROFILE profile, PROFILEHEADER* header);

// Whether the profile opens with the system engine and is a printer profile.
bool IsPrinterColorProfile(const std::wstring& path);
// Whether both profiles open and their headers are equal byte for byte.
bool HaveSameProfileHeader(const std::wstring& first, const std::wstring& second);
