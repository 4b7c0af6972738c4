#include "common/text/StringTable.h"

#include "common/text/TextConversion.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, StartsNotOwningWithTheGivenCapacity) {
  StringTable table(5);
  EXPECT_EQ(table.GetCapacity(), 5);
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(table.GetGrowStep(), 64);
  EXPECT_FALSE(table.OwnsElements());
  wchar_t kept[] = L"not owned";
  table.Add(kept);
  EXPECT_STREQ(table.GetAt(0), L"not owned");
}

TEST(StringTable, OwningTableFreesItsStrings) {
  // Run under the sanitizer build, a leak or a wrong release shows here.
  StringTable table(1);
  table.SetOwnsElements(TRUE);
  for (int i = 0; i < 100; ++i) table.AddCopy(L"text");
  table.AddCopy(nullptr);
  EXPECT_EQ(table.GetCount(), 101);
  EXPECT_STREQ(table.GetAt(100), L"");
  table.DeleteAt(0);
  EXPECT_EQ(table.GetCount(), 100);

  NarrowStringTable narrow(2);
  narrow.SetOwnsElements(TRUE);
  narrow.Add(DupStringA("a"));
  narrow.Add(DupStringA("b"));
  narrow.Add(DupStringA("c"));
  EXPECT_STREQ(narrow.GetAt(2), "c");
}

}  // namespace
