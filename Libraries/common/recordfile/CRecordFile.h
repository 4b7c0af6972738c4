#pragma once
// Read and write access to a record file (see RecordFileLayout.h) through
// ordinary file reads and writes, with a cache of recently used records.
//
// A record handed out by GetRecord stays cached and "in use" until released
// as often as it was fetched; records no longer in use leave the cache in
// release order once the cached payload bytes exceed the cache limit.
// Deleted records go onto a free list and their space is reused first-fit.
//
// Every offset, length, capacity and link read from the file is checked
// against the file size before it is used, and loops in the chain of index
// blocks and in the free list are detected; a damaged file answers -1.
#include "common/recordfile/RecordFileLayout.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CRecordFile {
 public:
  static constexpr DWORD kDefaultCacheLimit = 1048576;

  CRecordFile() = default;
  ~CRecordFile();
  CRecordFile(const CRecordFile&) = delete;
  CRecordFile& operator=(const CRecordFile&) = delete;

  // The magic to check (and, for a file open in mode 0, to write).
  void SetMagic(std::uint64_t magic);
  // Capacity of index blocks added from now on (at least 1).
  void SetRecordsPerBlock(int count);
  // Payload bytes of unused records the cache keeps before dropping them.
  void SetCacheLimit(DWORD bytes);

  // Opens an existing file (UTF-8 path) without sharing: read-only with mode
  // bit 0, magic checked with bit 1. 0, -1 (damaged or unreadable), -3
  // (cannot be opened or is locked), -4 (other magic).
  int Open(const char* path, DWORD mode);
  // Writes back records in use and changed headers, then closes. 0 or the
  // first error; the file is closed either way.
  int Close();
  int Flush();

  // The user header inside the header copy (null when its size is 0); marks
  // the header changed so edits are written back. 0 or -2.
  int GetUserHeader(BYTE** userHeader, DWORD* size);

  // 0, -1 (index out of range, damaged file, read failed), -2, -5 (free).
  // The payload stays valid while the record is held.
  int GetRecord(int index, BYTE** payload, DWORD* value, DWORD* length);
  // Drops one use; with write, writes the cached record back. 0.
  int ReleaseRecord(int index, BOOL write);
  // Writes a cached record back to its place in the file. 0 or -1.
  int WriteRecord(int index);
  // Returns the new record's index or -1, -2, -5, -6. Length must be > 0.
  int AddRecord(const BYTE* data, DWORD value, DWORD length);
  // 0, -2, -5, -6, -1.
  int DeleteRecord(int index);

  bool IsOpen() const { return m_fd >= 0; }
  int GetRecordCount() const;
  std::uint64_t GetCachedBytes() const { return m_cachedBytes; }
  bool IsCached(int index) const { return m_cache.count(index) != 0; }

 private:
  struct CachedRecord {
    std::unique_ptr<BYTE[]> buffer;  // record header and payload
    DWORD length = 0;
    DWORD offset = 0;
    std::uint16_t useCount = 0;
  };

  bool ReadOnly() const { return (m_mode & record_file::kModeReadOnly) != 0; }
  record_file::Header LoadHeader() const;
  void StoreHeader(const record_file::Header& header);

  bool ReadAt(std::uint64_t offset, BYTE* data, std::size_t size) const;
  bool WriteAt(std::uint64_t offset, const BYTE* data, std::size_t size);

  // Makes the index block at offset the current one (writing back a changed
  // one first). 0 or -1.
  int LoadBlock(std::uint64_t offset);
  // Makes the block holding index current. 0, -1.
  int SelectBlockFor(int index);
  // Makes the last block of the chain current. 0, -1.
  int SelectLastBlock();
  int ReadEntry(int index, record_file::Entry& entry);
  int WriteEntry(int index, const record_file::Entry& entry);
  record_file::BlockHead CurrentBlock() const;
  void SetCurrentBlock(const record_file::BlockHead& head);

  int WriteHeaderIfChanged();
  int WriteBlockIfChanged();
  int WriteBackRecordsInUse();
  void TrimCache();
  void DropFromCache(int index);
  // Takes a fitting free record off the free list: its index, or -1.
  int TakeFreeRecord(DWORD length, record_file::Entry& entry);
  void CloseFile();

  std::string m_path;
  std::uint64_t m_magic = record_file::kDefaultMagic;
  int m_fd = -1;
  std::uint64_t m_fileSize = 0;
  std::vector<BYTE> m_header;  // header and user header
  std::vector<BYTE> m_block;   // current index block
  std::uint64_t m_blockOffset = 0;
  bool m_headerChanged = false;
  bool m_blockChanged = false;
  DWORD m_mode = 0;
  int m_recordsPerBlock = record_file::kDefaultRecordsPerBlock;
  DWORD m_cacheLimit = kDefaultCacheLimit;
  std::uint64_t m_cachedBytes = 0;
  std::unordered_map<int, CachedRecord> m_cache;
  std::deque<int> m_releaseQueue;
};
