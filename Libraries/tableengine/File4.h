#pragma once
// A table's file opened as a plain file, with the sharing of the context
// (the header repair reads and writes the first 32 bytes and sets the
// length). An open refused by another's sharing answers r4noOpen.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tableengine {

class Code4;

class File4 {
public:
  File4() = default;
  ~File4();
  File4(const File4&) = delete;
  File4& operator=(const File4&) = delete;

  int Open(Code4& code, const std::string& path);
  int Close();
  bool IsOpen() const { return m_fd >= 0; }
  // Bytes read (fewer at the end of the file), or a negative code.
  long Read(std::uint64_t offset, void* buffer, std::size_t size);
  int Write(std::uint64_t offset, const void* buffer, std::size_t size);
  std::uint64_t Length() const;
  int SetLength(std::uint64_t length);

private:
  Code4* m_code = nullptr;
  std::string m_path;
  int m_fd = -1;
};

}  // namespace tableengine
