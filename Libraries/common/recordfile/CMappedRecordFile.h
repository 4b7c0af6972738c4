#pragma once
// Read access to a record file mapped whole into memory (see
// RecordFileLayout.h for the format). Records are served in place: a payload
// pointer stays valid until Close. Besides creating an empty file it does not
// add, change or delete records.
//
// The file is opened without sharing: an exclusive lock is taken, and a file
// another handle has locked cannot be opened. Every offset, length and link
// read from the file is checked against the mapped size, so a damaged file
// answers an error code instead of leading outside the mapping.
#include "common/recordfile/RecordFileLayout.h"

#include <cstdint>
#include <string>

class CMappedRecordFile {
 public:
  CMappedRecordFile() = default;
  ~CMappedRecordFile();
  CMappedRecordFile(const CMappedRecordFile&) = delete;
  CMappedRecordFile& operator=(const CMappedRecordFile&) = delete;

  // The magic to write and to check; written into the header of a file open
  // in mode 0.
  void SetMagic(std::uint64_t magic);

  // Opens or creates path (UTF-8) for reading and writing and makes it an
  // empty record file with a user header of userHeaderSize bytes (an existing
  // file is not shortened and keeps its user header bytes). 0 or -3.
  int Create(const char* path, DWORD userHeaderSize);

  // Opens an existing file read-only (mode bit 0) or read-write and maps it;
  // with mode bit 1 the magic must match. 0 or -1 (nothing left open).
  int Open(const char* path, DWORD mode);

  // Record index: payload pointer into the mapping, the caller's value and
  // the payload length. 0, -2 (no file), -5 (no such record or free), -1
  // (the file is damaged). Unless read-only, stamps the record's time.
  int GetRecord(int index, const BYTE** payload, DWORD* value, DWORD* length);

  int Close();

  bool IsOpen() const { return m_view != nullptr; }
  // The user header inside the mapping (null when its size is 0).
  const BYTE* GetUserHeader(DWORD* size) const;

 private:
  bool Map(std::uint64_t size, bool writable);
  // Entry of a record index after following the chain of index blocks;
  // 0, -5 or -1.
  int FindEntry(int index, record_file::Entry& entry) const;

  std::string m_path;
  std::uint64_t m_magic = record_file::kDefaultMagic;
  int m_fd = -1;
  BYTE* m_view = nullptr;
  std::uint64_t m_size = 0;
  DWORD m_mode = 0;
  int m_recordsPerBlock = record_file::kDefaultRecordsPerBlock;
};

// The name other parts of the program use for it.
using MappedRecordFile = CMappedRecordFile;
