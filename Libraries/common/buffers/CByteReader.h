#pragma once
// Reading flat byte buffers: fixed-size values, narrow strings with their
// terminating zero, and string lists (strings ended by one more zero byte).
// Nothing is ever read past the end of the data.
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>

class CByteReader {
 public:
  // Reads size bytes at data; an owning reader frees data (new[]) when destroyed.
  CByteReader(const BYTE* data, std::uint64_t size, BOOL owns);
  ~CByteReader();
  CByteReader(const CByteReader&) = delete;
  CByteReader& operator=(const CByteReader&) = delete;

  // Copies count bytes and moves on; false, with nothing read, when fewer remain.
  bool Read(void* destination, std::uint64_t count);
  // A new[] copy of the next string with its zero byte, or null when the data
  // holds no zero byte before its end.
  char* ReadString();
  // A new[] copy of the strings up to and including the empty string that ends
  // the list, or null when the data ends first.
  char* ReadStringList();
  bool Skip(std::uint64_t count);

  std::uint64_t Remaining() const { return m_size - static_cast<std::uint64_t>(m_position - m_data); }
  const BYTE* Position() const { return m_position; }

 private:
  std::uint64_t m_size;
  const BYTE* m_data;
  const BYTE* m_position;
  BOOL m_owns;
};

using ByteReader = CByteReader;
