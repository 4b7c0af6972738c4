// Offsets beyond 4 GB in both files, on sparse files, so that the thumbnail
// tables of a large catalogue (several GB of memos, half a GB of records)
// are reached without any offset being cut to 32 bits.
#include "tableengine/EngineCodes.h"
#include "tableengine/tests/TableTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace tableengine::testing {
namespace {

constexpr std::uint64_t kBeyond4GB = 5ull << 30;

TEST(LargeFilesTest, RecordsAndMemosBeyondFourGigabytes) {
  testing_support::ScopedTempDir dir;
  const std::string path = (dir.Path() / "large.dbf").string();
  const std::string memoPath = (dir.Path() / "large.fpt").string();
  Code4 code;
  Data4* table = code.Create(path, EveryTypeFields());
  ASSERT_NE(table, nullptr);
  const std::uint32_t headerLength = table->Header().headerLength;
  const std::uint32_t recordLength = table->Header().recordLength;
  table->Close();

  // A header counting enough (blank) records to pass 4 GB, and a memo file
  // whose next free block lies beyond 4 GB.
  const std::uint32_t count = static_cast<std::uint32_t>(kBeyond4GB / recordLength);
  int fd = open(path.c_str(), O_RDWR);
  ASSERT_EQ(ftruncate(fd, headerLength + std::uint64_t{count} * recordLength + 1), 0);
  std::uint8_t bytes[4] = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
                           static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
  ASSERT_EQ(pwrite(fd, bytes, 4, 4), 4);
  close(fd);
  fd = open(memoPath.c_str(), O_RDWR);
  ASSERT_EQ(ftruncate(fd, kBeyond4GB), 0);
  const std::uint32_t next = static_cast<std::uint32_t>(kBeyond4GB / 64);
  const std::uint8_t big[4] = {static_cast<std::uint8_t>(next >> 24), static_cast<std::uint8_t>(next >> 16),
                               static_cast<std::uint8_t>(next >> 8), static_cast<std::uint8_t>(next)};
  ASSERT_EQ(pwrite(fd, big, 4, 0), 4);
  close(fd);

  table = code.Open(path);
  ASSERT_NE(table, nullptr) << code.ErrorCode();
  ASSERT_EQ(table->Bottom(), r4success);
  EXPECT_EQ(table->RecNo(), count);
  Set(*table, "NAME", "far away");
  Set(*table, "NOTE", "a memo beyond 4 GB");
  ASSERT_EQ(table->Write(), r4success);
  AppendNamed(*table, "appended");
  table->Close();

  table = code.Open(path);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Go(count), r4success);
  EXPECT_EQ(TextOf(*table, "NAME").substr(0, 8), "far away");
  EXPECT_EQ(Field4memo(*table, "NOTE").Text(), "a memo beyond 4 GB");
  ASSERT_EQ(table->Go(count + 1), r4success);
  EXPECT_EQ(TextOf(*table, "NAME").substr(0, 8), "appended");
  EXPECT_GT(std::filesystem::file_size(memoPath), kBeyond4GB);
}

}  // namespace
}  // namespace tableengine::testing
