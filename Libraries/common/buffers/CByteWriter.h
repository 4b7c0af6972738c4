#pragma once
// A growing byte buffer for flat serialisation (see CByteReader).
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>

class CByteWriter {
 public:
  // Room for capacity bytes (1 when 0 is asked for).
  explicit CByteWriter(std::size_t capacity);
  ~CByteWriter();
  CByteWriter(const CByteWriter&) = delete;
  CByteWriter& operator=(const CByteWriter&) = delete;

  // Appends count bytes, growing the buffer to the larger of twice its
  // capacity and capacity + count when needed; false when no memory is left.
  bool Append(const void* source, std::size_t count);
  // The string with its terminating zero.
  bool AppendString(const char* text);
  // The whole list including the zero byte that ends it.
  bool AppendStringList(const char* list);

  const BYTE* Data() const { return m_buffer; }
  std::size_t Length() const { return static_cast<std::size_t>(m_position - m_buffer); }
  std::size_t Capacity() const { return m_capacity; }

 private:
  BYTE* m_buffer;
  std::size_t m_capacity;
  BYTE* m_position;
};

using ByteWriter = CByteWriter;
