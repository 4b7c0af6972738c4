#pragma once
// The 240-byte record the manager keeps per module file under
// "InfoCache\General", named by the module's path: the file's time and size
// when the record was written, the family mask of that registration and the
// company named by the file's version resource.
#include <cstdint>
#include <string>

class CRegistryKey;

struct GeneralInfoRecord {
    static constexpr std::size_t kSize = 240;
    static constexpr std::size_t kCompanyBytes = 200;  // ANSI with its zero

    std::uint64_t fileTime = 0;  // FILETIME
    std::uint64_t fileSize = 0;
    std::int32_t familyMask = 0;
    std::string companyName;     // at most 199 characters

    // False when the value is missing or not exactly 240 bytes long.
    bool Read(const CRegistryKey& key, const std::wstring& path);
    bool Write(CRegistryKey& key, const std::wstring& path) const;
};
