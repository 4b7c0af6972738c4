// Tables written by the engine read back identically by independent readers
// (python3-dbfread, dbf_dump of libdbd-xbase-perl, pgdbf), and a table
// written by python3-dbf read by the engine. A missing reader is a skip.
#include "tableengine/EngineCodes.h"
#include "tableengine/tests/CanonicalDump.h"
#include "tableengine/tests/TableTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace tableengine::testing {
namespace {

const char* const kPython = "/usr/bin/python3";
const std::string kScripts = TABLEENGINE_ORACLES;

bool HasModule(const char* module) {
  const std::string command = std::string(kPython) + " -c 'import " + module + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

bool HasProgram(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Runs a command and gives its output lines; the exit status goes to status.
std::vector<std::string> RunCommand(const std::string& command, int& status) {
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return lines;
  }
  std::string current;
  char buffer[4096];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) current.append(buffer, got);
  status = pclose(pipe);
  std::istringstream in(current);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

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

  void ExpectReaderAgrees(const char* reader, Data4& table, const DumpOptions& options) {
    int status = 0;
    const std::string command = std::string(kPython) + " " + kScripts + "/oracle_dump.py " + reader + " '" +
                                table.FileName() + "' " + TypeLetters(table);
    const std::vector<std::string> theirs = RunCommand(command, status);
    ASSERT_EQ(status, 0) << command;
    const std::vector<std::string> a = Sorted(theirs);
    const std::vector<std::string> b = Sorted(CanonicalDump(table, options));
    ASSERT_EQ(a.size(), b.size()) << reader << " on " << table.FileName();
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The first difference of a line is enough to see what went wrong.
      auto [x, y] = std::mismatch(a[i].begin(), a[i].end(), b[i].begin(), b[i].end());
      const std::size_t at = static_cast<std::size_t>(x - a[i].begin());
      EXPECT_EQ(a[i], b[i]) << reader << " on " << table.FileName() << ", line " << i << " differs at " << at << ": "
                            << a[i].substr(at > 40 ? at - 40 : 0, 80) << " / " << b[i].substr(at > 40 ? at - 40 : 0, 80);
      if (a[i] != b[i]) break;
    }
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
  DumpOptions options;
  options.liveOnly = true;
  options.milliseconds = false;
  options.binaryMemos = false;
  options.blankLogicalIsFalse = true;
  ExpectReaderAgrees("pgdbf", *table, options);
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

}  // namespace
}  // namespace tableengine::testing
