#include "app/companion/CompanionMessage.h"

#include <chrono>

namespace {

void PutDword(std::vector<BYTE>& out, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

DWORD GetDword(const BYTE* at)
{
    return static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 | static_cast<DWORD>(at[2]) << 16 |
           static_cast<DWORD>(at[3]) << 24;
}

}  // namespace

std::vector<BYTE> CompanionMessage::Pack() const
{
    std::vector<BYTE> record;
    record.reserve(kHeaderBytes + data.size());
    PutDword(record, senderKind);
    PutDword(record, messageId);
    PutDword(record, status);
    PutDword(record, stamp);
    PutDword(record, static_cast<DWORD>(data.size()));
    record.insert(record.end(), data.begin(), data.end());
    return record;
}

bool CompanionMessage::Unpack(const BYTE* record, std::size_t size)
{
    if (!record || size < kHeaderBytes)
        return false;
    const DWORD length = GetDword(record + 16);
    if (length > size - kHeaderBytes)
        return false;
    senderKind = GetDword(record);
    messageId = GetDword(record + 4);
    status = GetDword(record + 8);
    stamp = GetDword(record + 12);
    data.assign(record + kHeaderBytes, record + kHeaderBytes + length);
    return true;
}

DWORD CompanionStampNow()
{
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const DWORD second = static_cast<DWORD>((now / 1000) % 60);
    const DWORD millisecond = static_cast<DWORD>(now % 1000);
    return second | millisecond << 16;
}
