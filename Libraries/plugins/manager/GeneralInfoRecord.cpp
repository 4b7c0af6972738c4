#include "plugins/manager/GeneralInfoRecord.h"

#include "common/registry/RegistryKey.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr std::size_t kTimeOffset = 0;
constexpr std::size_t kSizeOffset = 8;
constexpr std::size_t kMaskOffset = 16;
constexpr std::size_t kCompanyOffset = 40;

template <class T>
void Put(BYTE* record, std::size_t offset, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        record[offset + i] = static_cast<BYTE>(static_cast<std::uint64_t>(value) >> (8 * i));
}

template <class T>
T Get(const BYTE* record, std::size_t offset)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::uint64_t>(record[offset + i]) << (8 * i);
    return static_cast<T>(value);
}

}  // namespace

bool GeneralInfoRecord::Read(const CRegistryKey& key, const std::wstring& path)
{
    DWORD size = 0;
    std::unique_ptr<BYTE[]> data(key.ReadData(path.c_str(), &size));
    if (!data || size != kSize)
        return false;
    fileTime = Get<std::uint64_t>(data.get(), kTimeOffset);
    fileSize = Get<std::uint64_t>(data.get(), kSizeOffset);
    familyMask = Get<std::int32_t>(data.get(), kMaskOffset);
    const char* company = reinterpret_cast<const char*>(data.get() + kCompanyOffset);
    companyName.assign(company, strnlen(company, kCompanyBytes - 1));
    return true;
}

bool GeneralInfoRecord::Write(CRegistryKey& key, const std::wstring& path) const
{
    BYTE record[kSize] = {};
    Put(record, kTimeOffset, fileTime);
    Put(record, kSizeOffset, fileSize);
    Put(record, kMaskOffset, static_cast<std::uint32_t>(familyMask));
    std::memcpy(record + kCompanyOffset, companyName.data(), std::min(companyName.size(), kCompanyBytes - 1));
    return key.WriteBinary(path.c_str(), record, kSize) == 0;
}
