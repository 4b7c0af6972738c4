#pragma once
// Whole reads and writes at an offset, retried until done; 64-bit offsets.
#include <cstddef>
#include <cstdint>

namespace tableengine {

bool ReadAll(int fd, void* buffer, std::size_t size, std::uint64_t offset);
bool WriteAll(int fd, const void* buffer, std::size_t size, std::uint64_t offset);
std::uint64_t FileSize(int fd);
bool SetFileSize(int fd, std::uint64_t size);

}  // namespace tableengine
