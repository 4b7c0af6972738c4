#include "common/io/BinaryArchive.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

ArchiveShortRead::ArchiveShortRead(SIZE_T requestedBytes, SIZE_T deliveredBytes)
    : std::runtime_error("archive ended after " + std::to_string(deliveredBytes) + " of " +
                         std::to_string(requestedBytes) + " bytes"),
      requested(requestedBytes), delivered(deliveredBytes)
{
}

void BinaryInputArchive::Read(void* buffer, SIZE_T bytes)
{
    SIZE_T delivered = 0;
    if (file_) {
        delivered = std::fread(buffer, 1, bytes, file_);
    } else {
        delivered = std::min(bytes, size_ - position_);
        if (delivered)
            std::memcpy(buffer, data_ + position_, delivered);
        position_ += delivered;
    }
    if (delivered != bytes)
        throw ArchiveShortRead(bytes, delivered);
}

INT BinaryInputArchive::ReadInt32()
{
    BYTE b[4];
    Read(b, sizeof b);
    return static_cast<INT>(static_cast<DWORD>(b[0]) | static_cast<DWORD>(b[1]) << 8 |
                            static_cast<DWORD>(b[2]) << 16 | static_cast<DWORD>(b[3]) << 24);
}

bool BinaryOutputArchive::Write(const void* data, SIZE_T bytes)
{
    if (file_)
        return std::fwrite(data, 1, bytes, file_) == bytes;
    if (!bytes_)
        return false;
    try {
        const BYTE* p = static_cast<const BYTE*>(data);
        bytes_->insert(bytes_->end(), p, p + bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool BinaryOutputArchive::WriteInt32(INT value)
{
    const DWORD v = static_cast<DWORD>(value);
    const BYTE b[4] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16),
                       static_cast<BYTE>(v >> 24)};
    return Write(b, sizeof b);
}
