#include "common/buffers/ApproximateRational.h"
#include "common/buffers/CByteReader.h"
#include "common/buffers/CByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(ByteBuffers, WriterGrowsAndReaderReadsItBack) {
  CByteWriter writer(0);
  EXPECT_EQ(writer.Capacity(), 1u);
  const char ten[] = "0123456789";
  ASSERT_TRUE(writer.Append(ten, 10));
  EXPECT_EQ(writer.Capacity(), 11u);
  ASSERT_TRUE(writer.AppendString("name"));
  ASSERT_TRUE(writer.AppendStringList("a\0bc\0"));
  ASSERT_TRUE(writer.AppendStringList(""));
  const DWORD number = 0x01020304;
  ASSERT_TRUE(writer.Append(&number, sizeof number));

  CByteReader reader(writer.Data(), writer.Length(), FALSE);
  char head[10];
  ASSERT_TRUE(reader.Read(head, 10));
  EXPECT_EQ(std::string(head, 10), "0123456789");
  std::unique_ptr<char[]> name(reader.ReadString());
  EXPECT_STREQ(name.get(), "name");
  std::unique_ptr<char[]> list(reader.ReadStringList());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::memcmp(list.get(), "a\0bc\0\0", 6), 0);
  std::unique_ptr<char[]> empty(reader.ReadStringList());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], '\0');
  DWORD back = 0;
  ASSERT_TRUE(reader.Read(&back, sizeof back));
  EXPECT_EQ(back, number);
  EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ByteBuffers, ReaderNeverPassesTheEnd) {
  const BYTE data[] = {'a', 'b', 'c'};
  CByteReader reader(data, sizeof data, FALSE);
  BYTE four[4];
  EXPECT_FALSE(reader.Read(four, 4));
  EXPECT_EQ(reader.Remaining(), 3u);
  EXPECT_EQ(reader.ReadString(), nullptr);  // no zero byte before the end
  EXPECT_EQ(reader.ReadStringList(), nullptr);
  EXPECT_FALSE(reader.Skip(4));
  EXPECT_TRUE(reader.Skip(3));
  EXPECT_EQ(reader.ReadString(), nullptr);

  const BYTE unterminatedList[] = {'x', 0, 'y'};
  CByteReader listReader(unterminatedList, sizeof unterminatedList, FALSE);
  EXPECT_EQ(listReader.ReadStringList(), nullptr);
  EXPECT_EQ(listReader.Remaining(), 3u);

  // An owning reader frees its data (checked by the sanitizer build).
  BYTE* owned = new BYTE[2]{0, 0};
  CByteReader owner(owned, 2, TRUE);
  std::unique_ptr<char[]> first(owner.ReadString());
  EXPECT_STREQ(first.get(), "");
}

TEST(ByteBuffers, ApproximateRational) {
  struct Case {
    double value;
    int maximum;
    int numerator, denominator;
  };
  const Case cases[] = {
      {1.5, 200, 3, 2},    {0.3333, 200, 1, 3},  {4.0, 200, 4, 1},     {0.0, 200, 0, 1},
      {1.7777777, 200, 16, 9}, {3.14159265, 200, 355, 113}, {3.14159265, 100, 22, 7},
      {-1.5, 200, -3, 2},  {2.5, 1, 2, 1},
  };
  for (const auto& c : cases) {
    std::int32_t n = 0, d = 0;
    ApproximateRational(c.value, c.maximum, &n, &d);
    EXPECT_EQ(n, c.numerator) << c.value;
    EXPECT_EQ(d, c.denominator) << c.value;
  }
}

}  // namespace
