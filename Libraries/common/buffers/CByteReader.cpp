#include "common/buffers/CByteReader.h"

#include <cstring>
#include <new>

CByteReader::CByteReader(const BYTE* data, std::uint64_t size, BOOL owns)
    : m_size(data != nullptr ? size : 0), m_data(data), m_position(data), m_owns(owns) {}

CByteReader::~CByteReader() {
  if (m_owns) delete[] m_data;
}

bool CByteReader::Read(void* destination, std::uint64_t count) {
  if (count > Remaining() || (destination == nullptr && count != 0)) return false;
  if (count != 0) std::memcpy(destination, m_position, static_cast<std::size_t>(count));
  m_position += count;
  return true;
}

char* CByteReader::ReadString() {
  const std::uint64_t remaining = Remaining();
  const void* zero = remaining != 0 ? std::memchr(m_position, 0, static_cast<std::size_t>(remaining)) : nullptr;
  if (zero == nullptr) return nullptr;
  const std::size_t length = static_cast<std::size_t>(static_cast<const BYTE*>(zero) - m_position) + 1;
  char* copy = new (std::nothrow) char[length];
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, m_position, length);
  m_position += length;
  return copy;
}

char* CByteReader::ReadStringList() {
  const std::uint64_t remaining = Remaining();
  std::uint64_t at = 0;
  for (;;) {
    if (at >= remaining) return nullptr;
    if (m_position[at] == 0) break;  // the empty string ending the list
    const void* zero = std::memchr(m_position + at, 0, static_cast<std::size_t>(remaining - at));
    if (zero == nullptr) return nullptr;
    at = static_cast<std::uint64_t>(static_cast<const BYTE*>(zero) - m_position) + 1;
  }
  const std::size_t length = static_cast<std::size_t>(at) + 1;
  char* copy = new (std::nothrow) char[length];
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, m_position, length);
  m_position += length;
  return copy;
}

bool CByteReader::Skip(std::uint64_t count) {
  if (count > Remaining()) return false;
  m_position += count;
  return true;
}
