// Opens arbitrary bytes as a record file with both record-file classes and
// reads every record; adds and deletes a record through the cached class.
// Any read or write outside the file's bytes is a finding.
#include "common/recordfile/CMappedRecordFile.h"
#include "common/recordfile/CRecordFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Bounds the work per input; the chains themselves are walked in full.
constexpr int kMaxRecordsRead = 2000;

int RecordCountOf(const uint8_t* data, size_t size) {
  if (size < record_file::kHeaderSize) return 0;
  int count = record_file::LoadI32(data + 8);
  return count < 0 ? 0 : (count > kMaxRecordsRead ? kMaxRecordsRead : count);
}

bool WriteFile(int fd, const uint8_t* data, size_t size) {
  if (ftruncate(fd, 0) != 0) return false;
  size_t done = 0;
  while (done < size) {
    ssize_t put = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

unsigned Touch(const BYTE* bytes, DWORD length) {
  unsigned sum = 0;
  for (DWORD i = 0; i < length; ++i) sum += bytes[i];
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("record-file-fuzz", 0);
  if (fd < 0) return 0;
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const int count = RecordCountOf(data, size);
  volatile unsigned sink = 0;

  if (WriteFile(fd, data, size)) {
    CMappedRecordFile mapped;
    if (mapped.Open(path.c_str(), 1) == 0) {
      DWORD userSize = 0;
      const BYTE* user = mapped.GetUserHeader(&userSize);
      if (user != nullptr) sink = sink + Touch(user, userSize);
      for (int i = 0; i <= count; ++i) {
        const BYTE* payload = nullptr;
        DWORD value = 0, length = 0;
        if (mapped.GetRecord(i, &payload, &value, &length) == 0) sink = sink + Touch(payload, length);
      }
    }
  }

  if (WriteFile(fd, data, size)) {
    CRecordFile file;
    file.SetCacheLimit(4096);
    file.SetRecordsPerBlock(3);
    if (file.Open(path.c_str(), 0) == 0) {
      for (int i = 0; i <= count; ++i) {
        BYTE* payload = nullptr;
        DWORD value = 0, length = 0;
        if (file.GetRecord(i, &payload, &value, &length) == 0) {
          sink = sink + Touch(payload, length);
          file.ReleaseRecord(i, i % 2 == 0 ? TRUE : FALSE);
        }
      }
      const BYTE added[5] = {1, 2, 3, 4, 5};
      for (int round = 0; round < 4; ++round) file.AddRecord(added, 7, sizeof added);
      file.DeleteRecord(0);
      file.DeleteRecord(count > 0 ? count - 1 : 0);
      file.AddRecord(added, 8, 3);
      BYTE* user = nullptr;
      DWORD userSize = 0;
      if (file.GetUserHeader(&user, &userSize) == 0 && user != nullptr) sink = sink + Touch(user, userSize);
      file.Close();
    }
  }
  (void)sink;
  return 0;
}
