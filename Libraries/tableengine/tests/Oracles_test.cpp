// Tables written by the engine read back identically by independent readers
// (python3-dbfread, dbf_dump of libdbd-xbase-perl, pgdbf), and a table
// written by python3-dbf read by the engine. A missing reader is a skip.
#include "tableengine/EngineCodes.h"
#include "tableengine/TablePaths.h"
#include "tableengine/tests/CanonicalDump.h"
#include "tableengine/tests/IndexPagesTestSupport.h"
#include "tableengine/tests/IndexTestSupport.h"
#include "tableengine/tests/OracleSupport.h"
#include "tableengine/tests/TableTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>

namespace tableengine::testing {
namespace {

class OraclesTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  Code4 code;

  std::string Path(const char* name) const { return (dir.Path() / name).string(); }

  // Three records of every value kind, one deleted, one with empty values,
  // text in UTF-8, memos of both kinds and of several blocks.
  Data4* MakeTable(const char* name, bool wideText, std::uint32_t blockSize) {
    code.memoBlockSize = blockSize;
    Field4InfoList fields = EveryTypeFields();
    if (!wideText) fields.erase(fields.begin() + 1);
    Data4* table = code.Create(Path(name), fields);
    if (table == nullptr) return nullptr;
    for (int i = 0; i < 3; ++i) {
      table->AppendStart();
      if (i == 2) {  // blank values throughout
        table->Append();
        break;
      }
      Set(*table, "NAME", i == 0 ? "Grüße, 東京" : "plain");
      if (wideText) Set(*table, "WIDE", std::string(700, 'w') + "end" + std::to_string(i));
      Field4(*table, "COUNT").AssignInt(i == 0 ? -42 : 2000000000);
      Field4(*table, "SCORE").AssignDouble(i == 0 ? 2.5 : -0.125);
      Set(*table, "DAY", i == 0 ? "20240531" : "00010101");
      Set(*table, "WHEN", i == 0 ? "2010030412:34:56" : "1999123123:59:59");
      Set(*table, "NOTE", i == 0 ? std::string(1500, 'n') : "short memo");
      Set(*table, "BLOB", std::string("\0\1\xfe\xff", 4));
      Field4(*table, "AMOUNT").AssignDouble(i == 0 ? -1234.5 : 99.25);
      Set(*table, "FLAG", i == 0 ? "T" : "F");
      Field4(*table, "PRICE").AssignDouble(i == 0 ? 12.3456 : -1);
      table->Append();
    }
    table->Go(2);
    table->DeleteRecord();
    table->Write();
    return table;
  }
};

TEST_F(OraclesTest, DbfreadReadsEveryTableTheEngineWrites) {
  if (!HasModule("dbfread")) GTEST_SKIP() << "python3-dbfread is not installed";
  for (std::uint32_t blockSize : {64u, 512u}) {
    for (bool wide : {true, false}) {
      Data4* table = MakeTable(wide ? "wide" : "narrow", wide, blockSize);
      ASSERT_NE(table, nullptr);
      table->Flush();
      ExpectReaderAgrees("dbfread", *table, DumpOptions{});
      code.CloseAll();
      code.safety = false;
    }
  }
}

TEST_F(OraclesTest, DbfDumpReadsEveryTableTheEngineWrites) {
  if (!HasProgram("dbf_dump")) GTEST_SKIP() << "libdbd-xbase-perl (dbf_dump) is not installed";
  for (bool wide : {true, false}) {
    Data4* table = MakeTable(wide ? "wide" : "narrow", wide, 64);
    ASSERT_NE(table, nullptr);
    table->Flush();
    DumpOptions options;
    options.liveOnly = true;
    ExpectReaderAgrees("dbf_dump", *table, options);
    code.CloseAll();
  }
}

// pgdbf 0.6.2 reads no character field wider than 255 bytes (it ignores the
// width's high byte in the decimals byte), keeps date-times to seconds and
// prints binary memos as C strings; its tables are compared without those.
TEST_F(OraclesTest, PgdbfReadsEveryTableTheEngineWrites) {
  if (!HasProgram("pgdbf")) GTEST_SKIP() << "pgdbf is not installed";
  Data4* table = MakeTable("narrow", false, 512);
  ASSERT_NE(table, nullptr);
  table->Flush();
  ExpectReaderAgrees("pgdbf", *table, PgdbfOptions());
}

TEST_F(OraclesTest, TheEngineReadsATableWrittenByPythonDbf) {
  if (!HasModule("dbf") || !HasModule("dbfread")) GTEST_SKIP() << "python3-dbf or python3-dbfread is not installed";
  const std::string path = Path("foreign.dbf");
  int status = 0;
  RunCommand(std::string(kPython) + " " + kScripts + "/write_with_dbf.py '" + path + "'", status);
  ASSERT_EQ(status, 0);
  Data4* table = code.Open(path);
  ASSERT_NE(table, nullptr) << code.ErrorCode();
  EXPECT_EQ(TypeLetters(*table), "CIBTMNLDY");
  ExpectReaderAgrees("dbfread", *table, DumpOptions{});
  ASSERT_EQ(table->Go(1), r4success);
  EXPECT_EQ(TextOf(*table, "NAME").substr(0, 7), "Zürich");
  EXPECT_EQ(Field4(*table, "COUNT").GetInt(), -7);
  EXPECT_EQ(Field4memo(*table, "NOTE").Text(), "a memo written elsewhere");
  ASSERT_EQ(table->Go(2), r4success);
  EXPECT_TRUE(table->Deleted());
  // The engine can change what the other program wrote.
  ASSERT_EQ(table->Go(1), r4success);
  Set(*table, "NOTE", "changed by the engine");
  ASSERT_EQ(table->Write(), r4success);
  ExpectReaderAgrees("dbfread", *table, DumpOptions{});
}

// Every tag of the table's index, walked by index_dump: the same keys and
// record numbers in the same order, at least atLeast of them.
void ExpectIndexDumpAgrees(Data4& table, const std::string& path, std::size_t atLeast) {
  int status = 0;
  // The listing opens the first tag too, so it needs a key type.
  std::vector<std::string> names = RunCommand("index_dump --type char '" + IndexPathFor(path) + "' 2>/dev/null", status);
  ASSERT_EQ(status, 0);
  std::vector<std::string> expectedNames;
  for (const Tag4Info& info : table.TagInfo()) expectedNames.push_back(info.name);
  EXPECT_EQ(Sorted(names), Sorted(expectedNames));
  for (const Tag4Info& info : table.TagInfo()) {
    SCOPED_TRACE(info.name);
    const Tag4& tag = *table.TagFind(info.name);
    const std::string type = tag.KeyType() == ExprType::Character ? "char" : "num";
    std::vector<std::string> lines =
        RunCommand("index_dump --type " + type + " '" + IndexPathFor(path) + "' " + info.name + " 2>/dev/null", status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(lines, ExpectedIndexDump(tag));
    EXPECT_GT(lines.size(), atLeast);
  }
}

// Every tag of an index large enough for interior pages, walked by
// index_dump: the same keys and record numbers in the same order.
TEST_F(OraclesTest, IndexDumpWalksEveryTagAsTheEngineKeepsIt) {
  if (!HasProgram("index_dump")) GTEST_SKIP() << "libdbd-xbase-perl (index_dump) is not installed";
  const std::string path = Path("indexed.dbf");
  Data4* table = code.Create(path, IndexedFields(), IndexedTags());
  ASSERT_NE(table, nullptr);
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(table->AppendStart(), r4success);
    Set(*table, "NAME", "name " + std::to_string((i * 7919) % 1000) + (i % 3 ? " x" : ""));
    Field4(*table, "COUNT").AssignInt((i * 31) % 200 - 20);
    if (i % 4) Set(*table, "DAY", "2024" + std::to_string(10 + i % 3) + std::to_string(10 + i % 19));
    ASSERT_EQ(table->Append(), r4success);
    if (i % 5 == 0) {
      ASSERT_EQ(table->DeleteRecord(), r4success);
      ASSERT_EQ(table->Write(), r4success);
    }
  }
  ASSERT_EQ(table->Flush(), r4success);
  ExpectIndexDumpAgrees(*table, path, 400);
}

// Tags whose pages were split, emptied and given out again one by one, by
// appends, renames, deletes and recalls in shared mode: index_dump walks
// the trees as the engine keeps them.
TEST_F(OraclesTest, IndexDumpWalksTagsChangedPageByPage) {
  if (!HasProgram("index_dump")) GTEST_SKIP() << "libdbd-xbase-perl (index_dump) is not installed";
  const std::string path = Path("wide.dbf");
  ApplyConnectionMode(code, 0, 0);
  Data4* table = code.Create(path, WideKeyFields(), WideKeyTags());
  ASSERT_NE(table, nullptr);
  std::mt19937 random(31);
  for (int step = 0; step < 900; ++step) {
    const std::uint32_t count = table->RecCount();
    const unsigned kind = count < 50 ? 0 : random() % 4;
    if (kind <= 1) {
      ASSERT_EQ(table->AppendStart(), r4success);
      Set(*table, "NAME", WideName(random));
      ASSERT_EQ(table->Append(), r4success);
      continue;
    }
    const std::uint32_t record = 1 + random() % count;
    ASSERT_EQ(table->Go(record), r4success);
    ASSERT_EQ(table->Lock(record), r4success);
    if (kind == 2) Set(*table, "NAME", WideName(random));
    if (kind == 3) {
      ASSERT_EQ(table->Deleted() ? table->Recall() : table->DeleteRecord(), r4success);
    }
    ASSERT_EQ(table->Write(), r4success);
    ASSERT_EQ(table->Unlock(), r4success);
  }
  ExpectIndexDumpAgrees(*table, path, 100);
}

}  // namespace
}  // namespace tableengine::testing
