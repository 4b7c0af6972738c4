#include "common/recordfile/CMappedRecordFile.h"
#include "common/recordfile/CRecordFile.h"

#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace record_file;

namespace {

std::vector<BYTE> Payload(int index, size_t length) {
  std::vector<BYTE> data(length);
  for (size_t i = 0; i < length; ++i) data[i] = static_cast<BYTE>(index * 7 + i);
  return data;
}

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateEmpty(0); }

  void CreateEmpty(DWORD userHeaderSize) {
    CMappedRecordFile mapped;
    ASSERT_EQ(mapped.Create(path_.c_str(), userHeaderSize), kOk);
    mapped.Close();
  }

  std::vector<BYTE> Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
  }
  void SetBytes(const std::vector<BYTE>& bytes) const {
    std::ofstream(path_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // The entry of a record as stored in the file, following the block chain.
  Entry StoredEntry(int index) const {
    std::vector<BYTE> bytes = Bytes();
    Header header = Header::Load(bytes.data());
    std::uint64_t offset = header.firstBlockOffset;
    for (;;) {
      BlockHead block = BlockHead::Load(bytes.data() + offset);
      if (index <= block.last) {
        return Entry::Load(bytes.data() + offset + kBlockHeaderSize + (index - block.first) * kEntrySize);
      }
      offset = block.next;
    }
  }

  int Add(CRecordFile& file, int index, size_t length) {
    std::vector<BYTE> data = Payload(index, length);
    return file.AddRecord(data.data(), static_cast<DWORD>(1000 + index), static_cast<DWORD>(length));
  }

  void ExpectRecord(CRecordFile& file, int index, int seed, size_t length) {
    BYTE* payload = nullptr;
    DWORD value = 0, size = 0;
    ASSERT_EQ(file.GetRecord(index, &payload, &value, &size), kOk) << index;
    EXPECT_EQ(value, static_cast<DWORD>(1000 + seed));
    ASSERT_EQ(size, length);
    EXPECT_EQ(std::vector<BYTE>(payload, payload + size), Payload(seed, length));
    file.ReleaseRecord(index, FALSE);
  }

  testing_support::ScopedTempDir temp_;
  std::string path_ = (temp_ / "records.ddf").string();
};

TEST_F(RecordFileTest, NewFileLayout) {
  std::vector<BYTE> bytes = Bytes();
  ASSERT_EQ(bytes.size(), 4276u);
  Header header = Header::Load(bytes.data());
  EXPECT_EQ(header.magic, kDefaultMagic);
  EXPECT_EQ(header.recordCount, 0);
  EXPECT_EQ(header.firstBlockOffset, 260u);
  EXPECT_EQ(header.freeFirst, -1);
  EXPECT_EQ(header.freeLast, -1);
  EXPECT_EQ(header.endOfUsed, 4276u);
  BlockHead block = BlockHead::Load(bytes.data() + 260);
  EXPECT_EQ(block.capacity, 200);
  EXPECT_EQ(block.first, 0);
  EXPECT_EQ(block.last, -1);
  EXPECT_EQ(block.next, 0u);

  CreateEmpty(256);
  EXPECT_EQ(Bytes().size(), 4276u + 256u);
  CRecordFile file;
  ASSERT_EQ(file.Open(path_.c_str(), 2), kOk);
  BYTE* user = nullptr;
  DWORD userSize = 0;
  ASSERT_EQ(file.GetUserHeader(&user, &userSize), kOk);
  ASSERT_EQ(userSize, 256u);
  user[0] = 0xAB;
  EXPECT_EQ(file.Close(), kOk);
  EXPECT_EQ(Bytes()[260], 0xAB);
}

TEST_F(RecordFileTest, SecondIndexBlockAfterTwoHundredRecords) {
  CRecordFile file;
  ASSERT_EQ(file.Open(path_.c_str(), 0), kOk);
  for (int i = 0; i <= 200; ++i) ASSERT_EQ(Add(file, i, 10 + i % 17), i);
  ASSERT_EQ(file.Close(), kOk);

  Entry entry199 = StoredEntry(199);
  std::vector<BYTE> bytes = Bytes();
  BlockHead first = BlockHead::Load(bytes.data() + 260);
  EXPECT_EQ(first.last, 199);
  EXPECT_EQ(first.next, entry199.offset + entry199.reserved);
  BlockHead second = BlockHead::Load(bytes.data() + first.next);
  EXPECT_EQ(second.first, 200);
  EXPECT_EQ(second.last, 200);
  EXPECT_EQ(StoredEntry(200).offset, first.next + second.ByteSize());

  ASSERT_EQ(file.Open(path_.c_str(), 3), kOk);
  for (int i : {0, 150, 199, 200, 1}) ExpectRecord(file, i, i, 10 + i % 17);
  BYTE* payload = nullptr;
  EXPECT_EQ(file.GetRecord(201, &payload, nullptr, nullptr), kErrorIo);
  EXPECT_EQ(file.GetRecord(-1, &payload, nullptr, nullptr), kErrorIo);
  file.Close();

  CMappedRecordFile mapped;
  ASSERT_EQ(mapped.Open(path_.c_str(), 3), kOk);
  for (int i : {0, 199, 200}) {
    const BYTE* data = nullptr;
    DWORD value = 0, length = 0;
    ASSERT_EQ(mapped.GetRecord(i, &data, &value, &length), kOk);
    EXPECT_EQ(value, static_cast<DWORD>(1000 + i));
    EXPECT_EQ(std::vector<BYTE>(data, data + length), Payload(i, 10 + i % 17));
  }
  EXPECT_EQ(mapped.GetRecord(201, nullptr, nullptr, nullptr), kErrorNoRecord);
}

TEST_F(RecordFileTest, FreeListReuseAndLastRecordDeletion) {
  CRecordFile file;
  ASSERT_EQ(file.Open(path_.c_str(), 0), kOk);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Add(file, i, 40), i);
  ASSERT_EQ(file.DeleteRecord(5), kOk);
  EXPECT_EQ(file.DeleteRecord(5), kErrorNoRecord);
  BYTE* payload = nullptr;
  EXPECT_EQ(file.GetRecord(5, &payload, nullptr, nullptr), kErrorNoRecord);
  ASSERT_EQ(file.Flush(), kOk);
  const Entry freed = StoredEntry(5);
  EXPECT_EQ(freed.length, 0u);

  // A longer record does not fit the freed space and gets a new index.
  EXPECT_EQ(Add(file, 50, 41), 10);
  // One that fits reuses index 5 and its space.
  EXPECT_EQ(Add(file, 55, 30), 5);
  ASSERT_EQ(file.Flush(), kOk);
  EXPECT_EQ(StoredEntry(5).offset, freed.offset);
  EXPECT_EQ(StoredEntry(5).reserved, freed.reserved);
  ExpectRecord(file, 5, 55, 30);
  ExpectRecord(file, 10, 50, 41);

  // Deleting the last record lowers the count; its index comes back with new space.
  const Entry last = StoredEntry(10);
  ASSERT_EQ(file.DeleteRecord(10), kOk);
  EXPECT_EQ(file.GetRecordCount(), 10);
  EXPECT_EQ(Add(file, 60, 8), 10);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(StoredEntry(10).offset, last.offset + last.reserved);

  // Two freed records, the list walked first-fit from its front.
  ASSERT_EQ(file.Open(path_.c_str(), 0), kOk);
  ASSERT_EQ(file.DeleteRecord(2), kOk);
  ASSERT_EQ(file.DeleteRecord(7), kOk);
  EXPECT_EQ(Add(file, 70, 40), 7);
  EXPECT_EQ(Add(file, 72, 40), 2);
  EXPECT_EQ(Add(file, 73, 40), 11);
  ASSERT_EQ(file.Close(), kOk);
  ASSERT_EQ(file.Open(path_.c_str(), 1), kOk);
  ExpectRecord(file, 7, 70, 40);
  ExpectRecord(file, 2, 72, 40);
  ExpectRecord(file, 9, 9, 40);
  EXPECT_EQ(Add(file, 1, 1), kErrorReadOnly);
  EXPECT_EQ(file.DeleteRecord(1), kErrorReadOnly);
}

TEST_F(RecordFileTest, CacheKeepsRecordsInUseAndEvictsInReleaseOrder) {
  CRecordFile file;
  ASSERT_EQ(file.Open(path_.c_str(), 0), kOk);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Add(file, i, 100), i);
  file.SetCacheLimit(250);
  BYTE* payload = nullptr;
  ASSERT_EQ(file.GetRecord(1, &payload, nullptr, nullptr), kOk);
  ASSERT_EQ(file.GetRecord(1, &payload, nullptr, nullptr), kOk);
  file.ReleaseRecord(1, FALSE);
  ASSERT_EQ(file.GetRecord(2, &payload, nullptr, nullptr), kOk);
  ASSERT_EQ(file.GetRecord(3, &payload, nullptr, nullptr), kOk);
  ASSERT_EQ(file.GetRecord(4, &payload, nullptr, nullptr), kOk);
  // Over the limit, but everything is in use.
  EXPECT_TRUE(file.IsCached(1));
  EXPECT_EQ(file.GetCachedBytes(), 400u);
  file.ReleaseRecord(1, FALSE);  // now unused: first in the release queue
  EXPECT_FALSE(file.IsCached(1));
  EXPECT_EQ(file.GetCachedBytes(), 300u);
  file.ReleaseRecord(3, FALSE);
  EXPECT_FALSE(file.IsCached(3));
  file.ReleaseRecord(2, FALSE);  // 200 bytes now: within the limit
  EXPECT_TRUE(file.IsCached(2));
  EXPECT_TRUE(file.IsCached(4));

  // A change reaches the file when released with write.
  ASSERT_EQ(file.GetRecord(4, &payload, nullptr, nullptr), kOk);
  file.ReleaseRecord(4, FALSE);
  payload[0] = 0x5A;
  file.ReleaseRecord(4, TRUE);
  ASSERT_EQ(file.Close(), kOk);
  ASSERT_EQ(file.Open(path_.c_str(), 1), kOk);
  ASSERT_EQ(file.GetRecord(4, &payload, nullptr, nullptr), kOk);
  EXPECT_EQ(payload[0], 0x5A);
}

TEST_F(RecordFileTest, ReadOnlyAccessLeavesTheTimeAlone) {
  CRecordFile file;
  ASSERT_EQ(file.Open(path_.c_str(), 0), kOk);
  ASSERT_EQ(Add(file, 0, 16), 0);
  ASSERT_EQ(Add(file, 1, 16), 1);
  ASSERT_EQ(file.Close(), kOk);
  // Stamp an old time into record 1.
  std::vector<BYTE> bytes = Bytes();
  const Entry entry = StoredEntry(1);
  StoreU64(bytes.data() + entry.offset + 4, 12345);
  SetBytes(bytes);

  ASSERT_EQ(file.Open(path_.c_str(), 1), kOk);
  BYTE* payload = nullptr;
  ASSERT_EQ(file.GetRecord(1, &payload, nullptr, nullptr), kOk);
  EXPECT_EQ(LoadU64(payload - kRecordHeaderSize + 4), 12345u);
  file.ReleaseRecord(1, TRUE);
  file.Close();
  CMappedRecordFile mapped;
  ASSERT_EQ(mapped.Open(path_.c_str(), 1), kOk);
  const BYTE* data = nullptr;
  ASSERT_EQ(mapped.GetRecord(1, &data, nullptr, nullptr), kOk);
  EXPECT_EQ(LoadU64(data - kRecordHeaderSize + 4), 12345u);
  mapped.Close();
  EXPECT_EQ(LoadU64(Bytes().data() + entry.offset + 4), 12345u);

  // Read-write access stamps it.
  ASSERT_EQ(mapped.Open(path_.c_str(), 0), kOk);
  ASSERT_EQ(mapped.GetRecord(1, &data, nullptr, nullptr), kOk);
  mapped.Close();
  EXPECT_GT(LoadU64(Bytes().data() + entry.offset + 4), 116444736000000000ULL);
}

TEST_F(RecordFileTest, MagicAndOpenErrors) {
  CRecordFile file;
  file.SetMagic(0x1122334455667788ULL);
  EXPECT_EQ(file.Open(path_.c_str(), 2), kErrorMagic);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Open(path_.c_str(), 0), kOk);
  file.Close();
  CMappedRecordFile mapped;
  mapped.SetMagic(0x1122334455667788ULL);
  EXPECT_EQ(mapped.Open(path_.c_str(), 2), kErrorIo);
  EXPECT_FALSE(mapped.IsOpen());
  EXPECT_EQ(file.Open((temp_ / "missing").c_str(), 0), kErrorCannotOpen);
  EXPECT_EQ(mapped.Open((temp_ / "missing").c_str(), 0), kErrorIo);
  BYTE* payload = nullptr;
  EXPECT_EQ(file.GetRecord(0, &payload, nullptr, nullptr), kErrorNotOpen);
  EXPECT_EQ(mapped.GetRecord(0, nullptr, nullptr, nullptr), kErrorNotOpen);
  EXPECT_EQ(file.AddRecord(payload, 0, 1), kErrorNotOpen);

  // No sharing: a second opener is refused while the first holds the file.
  ASSERT_EQ(file.Open(path_.c_str(), 0), kOk);
  CRecordFile second;
  EXPECT_EQ(second.Open(path_.c_str(), 1), kErrorCannotOpen);
}

// Damaged files: every case must answer an error code, never read outside
// the file (the sanitizer build checks the "never").
TEST_F(RecordFileTest, DamagedFilesAnswerErrors) {
  {
    CRecordFile file;
    ASSERT_EQ(file.Open(path_.c_str(), 0), kOk);
    for (int i = 0; i < 205; ++i) ASSERT_EQ(Add(file, i, 24), i);
    ASSERT_EQ(file.DeleteRecord(3), kOk);
    ASSERT_EQ(file.Close(), kOk);
  }
  const std::vector<BYTE> good = Bytes();
  const std::uint32_t entry10 = 260 + kBlockHeaderSize + 10 * kEntrySize;
  const std::uint32_t entry3 = 260 + kBlockHeaderSize + 3 * kEntrySize;

  struct Damage {
    const char* name;
    std::uint32_t at;
    std::uint32_t value;
    int index;         // record to read afterwards
    int openResult;    // of CRecordFile::Open
    int recordResult;  // of GetRecord on both classes (when open)
    std::uint32_t alsoAt = 0;  // a second field to damage, when not 0
    std::uint32_t alsoValue = 0;
  };
  const Damage cases[] = {
      {"record count beyond the entries", 8, 100000, 50000, kOk, kErrorIo},
      {"user header size beyond the file", 28, 0x7FFFFFFF, 1, kErrorIo, kErrorIo},
      {"first block offset wrong", 12, 999, 1, kErrorIo, kErrorIo},
      {"block capacity huge", 260, 0x7FFFFFFF, 1, kErrorIo, kErrorIo},
      {"block capacity zero", 260, 0, 1, kErrorIo, kErrorIo},
      {"block loops to itself", 260 + 12, 260, 204, kOk, kErrorIo},
      {"next block beyond the file", 260 + 12, 0xFFFFFF00, 204, kOk, kErrorIo},
      {"record offset beyond the file", entry10, 0xFFFFFFF0, 10, kOk, kErrorIo},
      {"record length beyond its space", entry10 + 8, 0x7FFFFFFF, 10, kOk, kErrorIo},
      {"reserved space huge but record intact", entry10 + 4, 0xFFFFFFFF, 10, kOk, kOk},
      {"record length beyond the file", entry10 + 4, 0xFFFFFFFF, 10, kOk, kErrorIo, entry10 + 8,
       0xFFFFFF00},
      {"record inside the header", entry10, 8, 10, kOk, kErrorIo},
      {"free list first out of range", 16, 0x7FFFFFFF, 1, kErrorIo, kErrorIo},
      {"free record links to itself", entry3 + 12, 3, 1, kOk, kOk},
      {"end of used space beyond the file", 24, 0x08000000, 10, kOk, kOk, 16, 0xFFFFFFFF},
      {"free record beyond the file", entry3, 0x08000000, 10, kOk, kOk, 24, 0x09000000},
  };
  // One added record may bring one new index block with it; nothing more.
  const std::uint64_t mostGrowth = kBlockHeaderSize + kDefaultRecordsPerBlock * kEntrySize + kRecordHeaderSize + 8;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> bytes = good;
    StoreU32(bytes.data() + c.at, c.value);
    if (c.alsoAt != 0) StoreU32(bytes.data() + c.alsoAt, c.alsoValue);
    SetBytes(bytes);

    CRecordFile file;
    ASSERT_EQ(file.Open(path_.c_str(), 0), c.openResult);
    if (c.openResult == kOk) {
      BYTE* payload = nullptr;
      EXPECT_EQ(file.GetRecord(c.index, &payload, nullptr, nullptr), c.recordResult);
      // Adding must not follow a looping free list forever nor write wild.
      std::vector<BYTE> data(8, 1);
      int added = file.AddRecord(data.data(), 1, 8);
      EXPECT_TRUE(added >= 0 || added == kErrorIo);
      file.Close();
      EXPECT_LE(fs::file_size(path_), bytes.size() + mostGrowth);
    }
    SetBytes(bytes);
    CMappedRecordFile mapped;
    if (mapped.Open(path_.c_str(), 1) == kOk) {
      const BYTE* data = nullptr;
      int result = mapped.GetRecord(c.index, &data, nullptr, nullptr);
      if (c.recordResult == kOk) {
        EXPECT_EQ(result, kOk);
      } else {
        EXPECT_NE(result, kOk);
      }
    }
  }
  // A file shorter than its header.
  SetBytes(std::vector<BYTE>(good.begin(), good.begin() + 100));
  CRecordFile file;
  EXPECT_EQ(file.Open(path_.c_str(), 0), kErrorIo);
  CMappedRecordFile mapped;
  EXPECT_EQ(mapped.Open(path_.c_str(), 0), kErrorIo);
}

}  // namespace
