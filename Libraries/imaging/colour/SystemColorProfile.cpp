#include "imaging/colour/SystemColorProfile.h"

#include "imaging/colour/SystemColorProfileRecord.h"
#include "platform/CodePages.h"

#include <cstring>
#include <fstream>
#include <memory>

namespace {

DWORD BigEndian32(const BYTE* bytes)
{
    return (DWORD(bytes[0]) << 24) | (DWORD(bytes[1]) << 16) | (DWORD(bytes[2]) << 8) | DWORD(bytes[3]);
}

// The raw header is read from the file itself: Little CMS keeps only the
// fields it understands, and the header test compares all 128 bytes.
bool ReadRawHeader(const std::string& path, BYTE* raw)
{
    std::ifstream file(path, std::ios::binary);
    return file.read(reinterpret_cast<char*>(raw), 128) && file.gcount() == 128;
}

void ToHostOrder(const BYTE* raw, PROFILEHEADER* header)
{
    DWORD* fields = reinterpret_cast<DWORD*>(header);
    // Every field up to the reserved bytes is a 32-bit big-endian value.
    constexpr size_t kWordFields = offsetof(PROFILEHEADER, phReserved) / 4;
    for (size_t i = 0; i < kWordFields; ++i)
        fields[i] = BigEndian32(raw + 4 * i);
    std::memcpy(header->phReserved, raw + offsetof(PROFILEHEADER, phReserved), sizeof(header->phReserved));
}

}  // namespace

HPROFILE OpenSystemColorProfile(const wchar_t* path)
{
    if (!path || !*path)
        return nullptr;
    const std::string native = WideToUtf8(path);
    BYTE raw[128];
    if (!ReadRawHeader(native, raw))
        return nullptr;
    auto profile = std::make_unique<SystemColorProfile>();
    profile->engine = cmsOpenProfileFromFile(native.c_str(), "r");
    if (!profile->engine)
        return nullptr;
    ToHostOrder(raw, &profile->header);
    // The validity test: the signature, and a declared size that the file's
    // tags fitted in (Little CMS has read them).
    if (profile->header.phSignature != 0x61637370 || profile->header.phSize < 128) {
        CloseColorProfile(profile.release());
        return nullptr;
    }
    return profile.release();
}

BOOL CloseColorProfile(HPROFILE profile)
{
    if (!profile)
        return FALSE;
    if (profile->engine)
        cmsCloseProfile(profile->engine);
    delete profile;
    return TRUE;
}

BOOL GetColorProfileHeader(HPROFILE profile, PROFILEHEADER* header)
{
    if (!profile || !header)
        return FALSE;
    *header = profile->header;
    return TRUE;
}

bool IsPrinterColorProfile(const std::wstring& path)
{
    HPROFILE profile = OpenSystemColorProfile(path.c_str());
    if (!profile)
        return false;
    PROFILEHEADER header{};
    const bool ok = GetColorProfileHeader(profile, &header);
    CloseColorProfile(profile);
    return ok && header.phClass == CLASS_PRINTER;
}

bool HaveSameProfileHeader(const std::wstring& first, const std::wstring& second)
{
    HPROFILE a = OpenSystemColorProfile(first.c_str());
    if (!a)
        return false;
    HPROFILE b = OpenSystemColorProfile(second.c_str());
    if (!b) {
        CloseColorProfile(a);
        return false;
    }
    PROFILEHEADER ha{}, hb{};
    const bool same = GetColorProfileHeader(a, &ha) && GetColorProfileHeader(b, &hb) &&
                      std::memcmp(&ha, &hb, sizeof(ha)) == 0;
    CloseColorProfile(a);
    CloseColorProfile(b);
    return same;
}
