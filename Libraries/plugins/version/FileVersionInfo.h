#pragma once
// The version resource of a module file: the fixed file and product
// versions and the named strings of the translation that best fits the
// user. Read from the file; the module is never loaded for it.
//
// Every failure is a status, never an exception; once the status is not 0,
// string queries answer 0 and version queries 1.
#include "platform/Module.h"
#include "platform/VersionResource.h"

#include <cstdint>
#include <memory>
#include <string>

class FileVersionInfo {
public:
    enum Status : int {
        kUsable = 0,
        kNoTranslation = 1,
        kNoFileName = 2,
        kNoResource = 3,
        kReadFailed = 4,
        kQueryFailed = 5,
    };

    explicit FileVersionInfo(const std::wstring& path);

    Status GetStatus() const { return status_; }

    // 0 with the four parts (major and minor from the most significant
    // half), 1 when the status is not 0, 5 when the fixed information is
    // missing (the status becomes 5).
    int GetFileVersion(DWORD* major, DWORD* minor, DWORD* build, DWORD* revision);
    int GetProductVersion(DWORD* major, DWORD* minor, DWORD* build, DWORD* revision);

    // The named string of the chosen translation as ANSI text. Without a
    // buffer: its length in characters. With one: the text cut so that it
    // and its zero fit `capacity` bytes, and the number of bytes copied.
    int GetCompanyName(char* buffer, int capacity) { return QueryString(L"CompanyName", buffer, capacity); }
    int GetFileDescription(char* buffer, int capacity) { return QueryString(L"FileDescription", buffer, capacity); }
    int GetProductName(char* buffer, int capacity) { return QueryString(L"ProductName", buffer, capacity); }
    int GetProductVersion(char* buffer, int capacity) { return QueryString(L"ProductVersion", buffer, capacity); }

private:
    FileVersionInfo() = default;
    friend FileVersionInfo GetModuleVersion(HMODULE module);

    int QueryString(const wchar_t* name, char* buffer, int capacity);
    bool ChooseTranslation();
    const VS_FIXEDFILEINFO* Fixed();
    static int SplitVersion(DWORD high, DWORD low, DWORD* major, DWORD* minor, DWORD* build, DWORD* revision);

    Status status_ = kUsable;
    std::unique_ptr<BYTE[]> block_;
    const VS_FIXEDFILEINFO* fixed_ = nullptr;
    bool translationChosen_ = false;
    WORD language_ = 0;
    WORD codePage_ = 0;
};

// The version information of a loaded module's file; status 2 when the
// module's file name cannot be obtained.
FileVersionInfo GetModuleVersion(HMODULE module);
