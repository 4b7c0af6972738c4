#pragma once
// Version information of module files. A module carries the Windows version
// resource (the VS_VERSIONINFO tree: fixed file information, string tables
// per translation, the translation list) in its ELF section ".zvk_version",
// which the build writes; it is read from the file without loading it.
#include "platform/WinTypes.h"

#include <map>
#include <string>
#include <vector>

inline constexpr char kVersionSectionName[] = ".zvk_version";
constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr LONG ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

// The size of the file's version resource; 0 when it has none
// (ERROR_RESOURCE_TYPE_NOT_FOUND) or cannot be read. *handle is set to 0.
DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, DWORD* handle);
// Copies at most `size` bytes of the resource; a resource whose root claims
// more bytes than are copied is refused (ERROR_INVALID_DATA).
BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD size, void* data);
// "\" gives the VS_FIXEDFILEINFO; "\VarFileInfo\Translation" the list of
// translations (language in the low word, code page in the high word);
// "\StringFileInfo\<language><code page>\<name>" a string, as UTF-16
// (length in UTF-16 units with its terminator). Keys compare without regard
// to case. The root's length bounds the block (GetFileVersionInfoW checks
// it); every other node's is checked against its parent, so a damaged block
// answers FALSE and is never read beyond.
BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, void** buffer, UINT* length);

// What the build writes into a module.
struct VersionResourceContents {
    WORD fileVersion[4] = {};
    WORD productVersion[4] = {};
    struct Translation {
        WORD language = 0;
        WORD codePage = 0;
        std::map<std::wstring, std::wstring> strings;
    };
    std::vector<Translation> translations;
};
std::vector<BYTE> BuildVersionResource(const VersionResourceContents& contents);
