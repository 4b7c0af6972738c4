// Tables of every field type: create, append, read back, change, reopen.
#include "tableengine/DateTimeValue.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/tests/TableTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tableengine::testing {
namespace {

class RecordsTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  Code4 code;
  std::string Path(const char* name) const { return (dir.Path() / name).string(); }
};

TEST_F(RecordsTest, EveryTypeSurvivesAppendCloseAndReopen) {
  Data4* table = code.Create(Path("every"), EveryTypeFields());
  ASSERT_NE(table, nullptr) << code.ErrorCode();
  ASSERT_EQ(table->AppendStart(), r4success);
  const std::string wide(781, 'w');
  EXPECT_EQ(Set(*table, "NAME", "Grüße"), r4success);
  EXPECT_EQ(Set(*table, "WIDE", wide + "cut off"), r4success);
  EXPECT_EQ(Field4(*table, "COUNT").AssignInt(-42), r4success);
  EXPECT_EQ(Field4(*table, "SCORE").AssignDouble(2.5), r4success);
  EXPECT_EQ(Set(*table, "DAY", "20240531"), r4success);
  EXPECT_EQ(Set(*table, "WHEN", "2010030412:34:56.789"), r4success);
  EXPECT_EQ(Set(*table, "NOTE", "a memo"), r4success);
  const std::string binary("\0\1\2\xff", 4);
  EXPECT_EQ(Set(*table, "BLOB", binary), r4success);
  EXPECT_EQ(Field4(*table, "AMOUNT").AssignDouble(-1234.567), r4success);
  EXPECT_EQ(Set(*table, "FLAG", "T"), r4success);
  EXPECT_EQ(Field4(*table, "PRICE").AssignDouble(12.3456), r4success);
  ASSERT_EQ(table->Append(), r4success);
  ASSERT_EQ(table->Close(), r4success);

  table = code.Open(Path("every"));
  ASSERT_NE(table, nullptr) << code.ErrorCode();
  ASSERT_EQ(table->RecCount(), 1u);
  ASSERT_EQ(table->Top(), r4success);
  EXPECT_EQ(Field4(*table, "NAME").Text(), "Grüße" + std::string(40 - 7, ' '));
  EXPECT_EQ(Field4(*table, "WIDE").Text(), wide);
  EXPECT_EQ(Field4(*table, "COUNT").GetInt(), -42);
  EXPECT_EQ(Field4(*table, "ID").GetDouble(), 1.0);
  EXPECT_EQ(Field4(*table, "SCORE").Text(), "2.500000");
  EXPECT_EQ(Field4(*table, "DAY").Text(), "20240531");
  EXPECT_EQ(Field4(*table, "WHEN").Text(), "2010030412:34:56");  // "T" keeps no milliseconds
  EXPECT_EQ(Field4memo(*table, "NOTE").Text(), "a memo");
  EXPECT_EQ(Field4memo(*table, "BLOB").Text(), binary);
  EXPECT_EQ(Field4(*table, "AMOUNT").Text(), "-1234.57");
  EXPECT_EQ(Field4(*table, "FLAG").Text(), "T");
  EXPECT_DOUBLE_EQ(Field4(*table, "PRICE").GetDouble(), 12.3456);
  EXPECT_EQ(Field4(*table, "TS").Type(), '7');
  EXPECT_EQ(Field4(*table, "TS").Text().size(), 20u);  // stamped, with milliseconds

  const Field4InfoList info = table->FieldInfo();
  ASSERT_EQ(info.size(), EveryTypeFields().size());  // "_NullFlags" is not reported
  EXPECT_EQ(info[1].width, 781);
  EXPECT_EQ(info[3].attribute, kAttributeAutoIncrement);
  EXPECT_EQ(info[6].type, '7');
  EXPECT_EQ(info[6].attribute, kAttributeAutoTimestamp);
  EXPECT_EQ(info[9].type, 'X');
  EXPECT_EQ(info[9].width, 0);
  EXPECT_EQ(table->Header().version, 0x30);
  EXPECT_EQ(table->Header().codePage, 127);
  EXPECT_GE(table->Header().FindField("_NullFlags"), 0);
}

TEST_F(RecordsTest, DateTimeTextRoundTripsAndRefusesNonsense) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"2010030400:00:00.000", true}, {"0001010100:00:00.001", true}, {"9999123123:59:59.999", true},
      {"20240229", true},             {"20230229", false},           {"2024053124:00:00", false},
      {"2024053112:60:00", false},    {"abcd", false},               {"", true},
  };
  for (const Case& c : cases) {
    DateTimeParts parts;
    EXPECT_EQ(ParseDateTimeText(c.text, parts), c.valid) << c.text;
  }
  DateTimeParts parts;
  ASSERT_TRUE(ParseDateTimeText("0001010100:00:00.000", parts));
  std::uint8_t bytes[8];
  EncodeDateTime(parts, bytes);
  EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16, 1721426);  // 1 January of year 1 is day 1 after 1721425
  const std::uint8_t blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  EXPECT_EQ(DecodeDateTime(blanks).year, 0);
}

TEST_F(RecordsTest, AutoIncrementGivesEachAppendTheNextIdAndNeverFallsBehindExplicitOnes) {
  Data4* table = code.Create(Path("ids"), EveryTypeFields());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(AppendNamed(*table, "a"), 1);
  EXPECT_EQ(AppendNamed(*table, "b"), 2);
  table->DisableAutoIncrement();
  ASSERT_EQ(table->AppendStart(), r4success);
  Field4(*table, "ID").AssignDouble(41);
  ASSERT_EQ(table->Append(), r4success);
  EXPECT_EQ(Field4(*table, "ID").GetDouble(), 41);
  table->DisableAutoIncrement(false);
  EXPECT_EQ(AppendNamed(*table, "c"), 42);
  EXPECT_EQ(table->SetAutoIncrementNext(1000), r4success);
  EXPECT_EQ(AppendNamed(*table, "d"), 1000);
  EXPECT_EQ(table->AutoIncrementNext(), 1001u);
}

TEST_F(RecordsTest, TwoWritesInOneMillisecondGetDifferentStamps) {
  Data4* table = code.Create(Path("stamps"), EveryTypeFields());
  ASSERT_NE(table, nullptr);
  AppendNamed(*table, "x");
  std::string previous = TextOf(*table, "TS");
  for (int i = 0; i < 20; ++i) {
    Set(*table, "NAME", "v" + std::to_string(i));
    ASSERT_EQ(table->Write(), r4success);
    const std::string stamp = TextOf(*table, "TS");
    EXPECT_GT(stamp, previous);
    previous = stamp;
  }
  table->DisableAutoTimestamp();
  Set(*table, "TS", "2001010100:00:00.000");
  ASSERT_EQ(table->Write(), r4success);
  EXPECT_EQ(TextOf(*table, "TS"), "2001010100:00:00.000");
}

TEST_F(RecordsTest, ChangesAreWrittenOnMoveAndDeletedMarksAreKept) {
  Data4* table = code.Create(Path("moves"), EveryTypeFields());
  ASSERT_NE(table, nullptr);
  for (const char* name : {"a", "b", "c"}) AppendNamed(*table, name);
  ASSERT_EQ(table->Go(2), r4success);
  Set(*table, "NAME", "changed");
  ASSERT_EQ(table->DeleteRecord(), r4success);
  ASSERT_EQ(table->Skip(1), r4success);  // writes record 2
  EXPECT_EQ(table->RecNo(), 3u);
  EXPECT_EQ(table->Skip(1), r4eof);
  EXPECT_TRUE(table->Eof());
  EXPECT_EQ(table->Skip(-5), r4bof);
  EXPECT_EQ(table->RecNo(), 1u);
  ASSERT_EQ(table->Go(2), r4success);
  EXPECT_TRUE(table->Deleted());
  EXPECT_EQ(TextOf(*table, "NAME").substr(0, 7), "changed");
  ASSERT_EQ(table->Recall(), r4success);
  ASSERT_EQ(table->Close(), r4success);  // writes the recall
  table = code.Open(Path("moves"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RecNo(), 0u);
  ASSERT_EQ(table->Skip(1), r4success);  // a fresh handle walks from before the first record
  EXPECT_EQ(table->RecNo(), 1u);
  ASSERT_EQ(table->Go(2), r4success);
  EXPECT_FALSE(table->Deleted());
  EXPECT_EQ(table->RecCount(), 3u);
  EXPECT_EQ(table->Go(4), r4eof);
  EXPECT_EQ(table->RecNo(), 4u);
}

TEST_F(RecordsTest, AMoveDropsANewRecordThatWasNeverAppended) {
  Data4* table = code.Create(Path("drop"), EveryTypeFields());
  ASSERT_NE(table, nullptr);
  AppendNamed(*table, "kept");
  ASSERT_EQ(table->AppendStart(), r4success);
  Set(*table, "NAME", "dropped");
  ASSERT_EQ(table->Top(), r4success);
  EXPECT_EQ(table->RecCount(), 1u);
}

TEST_F(RecordsTest, MemosOfBothBlockSizesAndTheirReplacement) {
  for (std::uint32_t blockSize : {64u, 512u}) {
    code.memoBlockSize = blockSize;
    const std::string name = "memo" + std::to_string(blockSize);
    Data4* table = code.Create(Path(name.c_str()), EveryTypeFields());
    ASSERT_NE(table, nullptr);
    const std::string big(5000, 'm');
    AppendNamed(*table, "a");
    Set(*table, "NOTE", big);
    ASSERT_EQ(table->Write(), r4success);
    Set(*table, "NOTE", "short");
    ASSERT_EQ(table->Write(), r4success);
    AppendNamed(*table, "b");
    ASSERT_EQ(table->Close(), r4success);
    table = code.Open(Path(name.c_str()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Header().fields[8].storedType, 'M');
    ASSERT_EQ(table->Go(1), r4success);
    EXPECT_EQ(Field4memo(*table, "NOTE").Text(), "short");
    ASSERT_EQ(table->Go(2), r4success);
    EXPECT_EQ(Field4memo(*table, "NOTE").Length(), 0u);
    table->Close();
    std::ifstream memo(Path((name + ".fpt").c_str()), std::ios::binary);
    unsigned char header[8];
    memo.read(reinterpret_cast<char*>(header), 8);
    EXPECT_EQ((header[6] << 8) | header[7], static_cast<int>(blockSize));
  }
}

TEST_F(RecordsTest, TypeConversionsBetweenFields) {
  Data4* source = code.Create(Path("from"), EveryTypeFields());
  Data4* target = code.Create(Path("to"), {{"NAME", 'C', 5, 0, 0}, {"COUNT", 'N', 6, 0, 0},
                                           {"SCORE", 'I', 4, 0, 0}, {"WHEN", '7', 8, 0, 0},
                                           {"NOTE", 'C', 10, 0, 0}, {"DAY", 'C', 8, 0, 0}});
  ASSERT_NE(source, nullptr);
  ASSERT_NE(target, nullptr);
  AppendNamed(*source, "abcdefgh");
  Field4(*source, "COUNT").AssignInt(123);
  Field4(*source, "SCORE").AssignDouble(41.5);
  Set(*source, "WHEN", "2020010203:04:05.678");
  Set(*source, "NOTE", "memo text that is long");
  Set(*source, "DAY", "19991231");
  ASSERT_EQ(source->Write(), r4success);
  ASSERT_EQ(target->AppendStart(), r4success);
  for (const char* name : {"NAME", "COUNT", "SCORE", "WHEN", "NOTE", "DAY"}) {
    Field4 to(*target, name);
    if (Field4memo(*source, name).IsValid()) {
      EXPECT_EQ(to.AssignField(Field4memo(*source, name)), r4success) << name;
    } else {
      EXPECT_EQ(to.AssignField(Field4(*source, name)), r4success) << name;
    }
  }
  ASSERT_EQ(target->Append(), r4success);
  EXPECT_EQ(TextOf(*target, "NAME"), "abcde");
  EXPECT_EQ(TextOf(*target, "COUNT"), "123");
  EXPECT_EQ(Field4(*target, "SCORE").GetInt(), 42);  // halves away from zero
  EXPECT_EQ(TextOf(*target, "WHEN"), "2020010203:04:05.000");  // "T" had no milliseconds
  EXPECT_EQ(TextOf(*target, "NOTE"), "memo text ");
  EXPECT_EQ(TextOf(*target, "DAY"), "19991231");
}

TEST_F(RecordsTest, DefinitionsThatCannotBeStoredAreRefused) {
  struct Case {
    Field4InfoList fields;
    int code;
  } cases[] = {
      {{{"TOOLONGNAME1", 'C', 5, 0, 0}}, e4fieldName},
      {{{"A B", 'C', 5, 0, 0}}, e4fieldName},
      {{{"A", 'C', 5, 0, 0}, {"a", 'C', 5, 0, 0}}, e4fieldName},
      {{{"A", 'Q', 5, 0, 0}}, e4fieldType},
      {{{"A", 'C', 0, 0, 0}}, e4fieldType},
      {{}, e4structure},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(code.Create(Path("bad"), c.fields), nullptr);
    EXPECT_EQ(code.ErrorCode(), c.code);
  }
  Field4InfoList many;
  for (int i = 0; i < 255; ++i) many.push_back({"F" + std::to_string(i), 'I', 4, 0, 0});
  EXPECT_EQ(code.Create(Path("many"), many), nullptr);  // "_NullFlags" needs the 255th place
  EXPECT_EQ(code.ErrorCode(), e4structure);
  many.pop_back();
  EXPECT_NE(code.Create(Path("many"), many), nullptr);
  EXPECT_NE(code.Create(Path("dash"), {{"COL00048-N", 'C', 5, 0, 0}}), nullptr);
}

TEST_F(RecordsTest, TemporaryTablesLiveInThePrivateFolderAndGoAwayOnClose) {
  testing_support::ScopedUserHome home;
  Data4* table = code.Create("", EveryTypeFields());
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->IsTemporary());
  EXPECT_TRUE(table->IsExclusive());
  const std::string path = table->FileName();
  EXPECT_NE(path.find("pixory"), std::string::npos);
  AppendNamed(*table, "x");
  Code4 other;
  EXPECT_EQ(other.Open(path), nullptr);
  EXPECT_EQ(other.ErrorCode(), r4noOpen);
  ASSERT_EQ(table->Close(), r4success);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RecordsTest, NamedCreateWithOverwriteProtectionKeepsAnExistingTable) {
  ASSERT_NE(code.Create(Path("keep"), EveryTypeFields()), nullptr);
  code.CloseAll();
  EXPECT_EQ(code.Create(Path("keep"), EveryTypeFields()), nullptr);
  EXPECT_EQ(code.ErrorCode(), e4create);
  code.safety = false;
  EXPECT_NE(code.Create(Path("keep"), EveryTypeFields()), nullptr);
}

}  // namespace
}  // namespace tableengine::testing
