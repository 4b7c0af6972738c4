// Every table layout of the catalogue, created, filled, packed and
// reindexed by the engine, then read by the independent readers: dbfread,
// dbf_dump and pgdbf for the records, index_dump for every tag. A missing
// reader is a skip.
#include "tableengine/TablePaths.h"
#include "tableengine/tests/CatalogueLayouts.h"
#include "tableengine/tests/IndexTestSupport.h"
#include "tableengine/tests/OracleSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tableengine::testing {
namespace {

constexpr int kRecords = 30;

bool Numbered(const Field4Info& field) { return (field.attribute & kAttributeAutoIncrement) != 0; }

// Text of record n for a character field: unique per record, UTF-8 where it
// fits whole, as long as the field for every fourth record.
std::string TextFor(const Field4Info& field, int n) {
  std::string text = std::to_string(n) + " " + field.name;
  if (static_cast<int>(text.size()) + 3 <= field.width) text += " Grüße";
  if (n % 4 == 1) {
    while (static_cast<int>(text.size()) < field.width) text += " x" + std::to_string(text.size());
  }
  text.resize(std::min<std::size_t>(text.size(), static_cast<std::size_t>(field.width)));
  return text;
}

// Record n's value of every field but the numbered id.
int Fill(Data4& table, const Field4InfoList& fields, int n) {
  if (int rc = table.AppendStart(); rc != r4success) return rc;
  // One record of blank values (one only, as unique tags allow one blank).
  if (n == 7) return table.Append();
  char text[64];
  for (const Field4Info& field : fields) {
    if (Numbered(field)) continue;
    int rc = r4success;
    const char* name = field.name.c_str();
    switch (field.type) {
      case 'C': rc = Set(table, name, TextFor(field, n)); break;
      case 'I': rc = Field4(table, name).AssignInt((n * 37) % 11 - 3); break;
      case 'B': rc = Field4(table, name).AssignDouble(field.decimals ? n * 1.25 - 7.5 : n * 3.0 + (n % 5)); break;
      case 'D':
        std::snprintf(text, sizeof text, "2020%02d%02d", 1 + (n / 28) % 12, 1 + n % 28);
        rc = Set(table, name, text);
        break;
      case '7':
        // Milliseconds below 500: pgdbf rounds to whole seconds, the others
        // keep them, and the comparison without them truncates.
        std::snprintf(text, sizeof text, "2021%02d%02d%02d:%02d:%02d.%03d", 1 + n % 12, 1 + n % 28, n % 24, n % 60,
                      (n * 7) % 60, (n * 37) % 500);
        rc = Set(table, name, text);
        break;
      case 'M': rc = Set(table, name, "memo " + std::to_string(n) + std::string(n % 5 ? 0 : 700, 'm')); break;
      // No line break among the bytes: dbf_dump prints one record a line.
      case 'X': rc = Set(table, name, std::string("\0\1\xfe", 3) + static_cast<char>(0x80 + n)); break;
      default: rc = e4fieldType; break;
    }
    if (rc != r4success) return rc;
  }
  return table.Append();
}

bool HasWideText(const Data4& table) {
  for (const Field4Info& field : table.FieldInfo()) {
    if (field.type == 'C' && field.width > 255) return true;
  }
  return false;
}

class CatalogueLayoutsTest : public ::testing::TestWithParam<CatalogueLayout> {
protected:
  testing_support::ScopedTempDir dir;
  Code4 code;
};

TEST_P(CatalogueLayoutsTest, IndependentReadersAgreeAfterFillPackAndReindex) {
  if (!HasModule("dbfread") && !HasProgram("dbf_dump") && !HasProgram("pgdbf") && !HasProgram("index_dump")) {
    GTEST_SKIP() << "no independent reader is installed";
  }
  const CatalogueLayout& layout = GetParam();
  const std::string path = (dir.Path() / (layout.table + ".dbf")).string();
  Data4* table = code.Create(path, layout.fields, layout.tags);
  ASSERT_NE(table, nullptr) << "code " << code.ErrorCode();
  // "TS" gets values of its own below 500 ms, as pgdbf rounds date-times to
  // whole seconds; its stamping is read back by Oracles_test.cpp.
  table->DisableAutoTimestamp();
  for (int n = 1; n <= kRecords; ++n) {
    ASSERT_EQ(Fill(*table, layout.fields, n), r4success) << "record " << n;
    if (n % 4 != 0) continue;
    ASSERT_EQ(table->DeleteRecord(), r4success);
  }
  ASSERT_EQ(table->LockAll(), r4success);
  ASSERT_EQ(table->Pack(), r4success);
  ASSERT_EQ(table->RecCount(), static_cast<std::uint32_t>(kRecords - kRecords / 4));
  // Deleted records after the pack, so that the readers meet some too.
  for (std::uint32_t n : {2u, 5u}) {
    ASSERT_EQ(table->Go(n), r4success);
    ASSERT_EQ(table->DeleteRecord(), r4success);
    ASSERT_EQ(table->Write(), r4success);
  }
  ASSERT_EQ(table->Reindex(), r4success);
  ASSERT_EQ(table->Unlock(), r4success);
  ASSERT_EQ(table->Flush(), r4success);
  EXPECT_EQ(TypeLetters(*table).size(), layout.fields.size());

  if (HasModule("dbfread")) {
    SCOPED_TRACE("dbfread");
    ExpectReaderAgrees("dbfread", *table, DumpOptions{});
  }
  if (HasProgram("dbf_dump")) {
    SCOPED_TRACE("dbf_dump");
    DumpOptions options;
    options.liveOnly = true;
    ExpectReaderAgrees("dbf_dump", *table, options);
  }
  // pgdbf 0.6.2 ignores the high byte of a character field's width (see
  // Oracles_test.cpp), so tables with wider fields are left to the others.
  if (HasProgram("pgdbf") && !HasWideText(*table)) {
    SCOPED_TRACE("pgdbf");
    ExpectReaderAgrees("pgdbf", *table, PgdbfOptions());
  }
  if (HasProgram("index_dump")) {
    for (const Tag4Info& info : table->TagInfo()) {
      SCOPED_TRACE("index_dump " + info.name);
      const Tag4& tag = *table->TagFind(info.name);
      const std::string type = tag.KeyType() == ExprType::Character ? "char" : "num";
      int status = 0;
      const std::vector<std::string> lines = RunCommand(
          "index_dump --type " + type + " '" + IndexPathFor(path) + "' " + info.name + " 2>/dev/null", status);
      ASSERT_EQ(status, 0);
      EXPECT_EQ(lines, ExpectedIndexDump(tag));
      EXPECT_FALSE(lines.empty());
    }
  }
  // The tags the engine kept through the fill and the pack equal a build
  // from scratch.
  const auto kept = TagEntries(*table);
  ASSERT_EQ(table->Reindex(), r4success);
  EXPECT_EQ(kept, TagEntries(*table));
}

INSTANTIATE_TEST_SUITE_P(EveryTable, CatalogueLayoutsTest, ::testing::ValuesIn(CatalogueLayouts()),
                         [](const ::testing::TestParamInfo<CatalogueLayout>& info) { return info.param.table; });

}  // namespace
}  // namespace tableengine::testing
