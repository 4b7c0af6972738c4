#include "common/buffers/CByteWriter.h"

#include <cstring>
#include <new>

CByteWriter::CByteWriter(std::size_t capacity) {
  m_capacity = capacity == 0 ? 1 : capacity;
  m_buffer = new (std::nothrow) BYTE[m_capacity];
  if (m_buffer == nullptr) m_capacity = 0;
  m_position = m_buffer;
}

CByteWriter::~CByteWriter() {
  delete[] m_buffer;
}

bool CByteWriter::Append(const void* source, std::size_t count) {
  if (count == 0) return true;
  if (source == nullptr) return false;
  const std::size_t used = Length();
  if (m_capacity - used < count) {
    if (count > SIZE_MAX - m_capacity) return false;
    std::size_t grown = m_capacity + count;
    if (m_capacity <= SIZE_MAX / 2 && m_capacity * 2 > grown) grown = m_capacity * 2;
    BYTE* buffer = new (std::nothrow) BYTE[grown];
    if (buffer == nullptr) return false;
    if (used != 0) std::memcpy(buffer, m_buffer, used);
    delete[] m_buffer;
    m_buffer = buffer;
    m_capacity = grown;
    m_position = m_buffer + used;
  }
  std::memcpy(m_position, source, count);
  m_position += count;
  return true;
}

bool CByteWriter::AppendString(const char* text) {
  if (text == nullptr) return false;
  return Append(text, std::strlen(text) + 1);
}

bool CByteWriter::AppendStringList(const char* list) {
  if (list == nullptr) return false;
  const char* end = list;
  while (*end != '\0') end += std::strlen(end) + 1;
  return Append(list, static_cast<std::size_t>(end - list) + 1);
}
