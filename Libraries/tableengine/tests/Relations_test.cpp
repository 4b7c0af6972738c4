// Relations over a small catalogue: exact and scan slaves, skip and blank
// slaves, slaves of slaves, queries over the row, sorts, walking both ways,
// counts, the members standing on their records, and queries answered
// through a tag's key range.
#include "tableengine/Relate4.h"
#include "tableengine/tests/CatalogueSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

namespace tableengine::testing {
namespace {

class RelationsTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  Code4 code;
  Catalogue cat;

  void SetUp() override { ASSERT_TRUE(cat.Make(code, dir.Path().string())); }

  static double Id(Data4& table, const char* field = "ASSET_ID") { return Field4(table, field).GetDouble(); }

  // The master's ASSET_ID of every row, top to end.
  static std::vector<double> Ids(Relate4& relation) {
    std::vector<double> ids;
    for (int rc = relation.Top(); rc == r4success; rc = relation.Skip(1)) ids.push_back(Id(relation.Master()));
    return ids;
  }
};

TEST_F(RelationsTest, ExactScanSkipAndBlankSlaves) {
  Relate4 relation(*cat.asset);
  int fileType = -1, assetType = -1, lookup = -1;
  ASSERT_EQ(relation.AddSlave(-1, *cat.fileType, "FILE_TP_ID", "ID_TAG", kRelateExact, RelateMissing::Skip, fileType),
            r4success);
  ASSERT_EQ(relation.AddSlave(fileType, *cat.assetType, "FILE_TP_ID", "FTYPID_TAG", kRelateExact, RelateMissing::Blank,
                              assetType),
            r4success);
  ASSERT_EQ(relation.AddSlave(-1, *cat.lookup, "ASSET_ID", "ASS_ID_TAG", kRelateScan, RelateMissing::Blank, lookup),
            r4success);
  // Record order; asset 6 has three lookup rows, the others a blank one.
  std::vector<std::string> rows;
  for (int rc = relation.Top(); rc == r4success; rc = relation.Skip(1)) {
    rows.push_back(std::to_string(static_cast<int>(Id(*cat.asset))) + "/" +
                   std::to_string(static_cast<int>(Id(*cat.assetType, "ASST_TP_ID"))) + "/" +
                   std::to_string(static_cast<int>(Id(*cat.lookup, "LLITEM_ID"))));
  }
  const std::vector<std::string> expected = {"8/10/0", "7/10/0", "6/10/1", "6/10/3", "6/10/1", "5/10/0",
                                             "4/10/2", "3/10/0", "2/20/0", "1/10/0"};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(relation.Count(), 10);

  // Backwards from the end, and the next master row past a scan's rows.
  ASSERT_EQ(relation.Bottom(), r4success);
  EXPECT_EQ(Id(*cat.asset), 1);
  EXPECT_EQ(relation.Skip(-7), r4success);
  EXPECT_EQ(Id(*cat.asset), 6);
  EXPECT_EQ(Id(*cat.lookup, "LLITEM_ID"), 1);
  EXPECT_EQ(relation.SkipMaster(), r4success);
  EXPECT_EQ(Id(*cat.asset), 5);
  EXPECT_EQ(cat.lookup->Eof(), true);  // blank slave: the end's blank record
  EXPECT_EQ(relation.Skip(-100), r4bof);
  EXPECT_EQ(Id(*cat.asset), 8);
  EXPECT_EQ(relation.Skip(100), r4eof);

  // A skip slave drops master rows without a match: only assets with lookup values.
  Relate4 onlyValues(*cat.asset);
  int number = -1;
  ASSERT_EQ(onlyValues.AddSlave(-1, *cat.lookup, "ASSET_ID", "ASS_ID_TAG", kRelateExact, RelateMissing::Skip, number),
            r4success);
  EXPECT_EQ(Ids(onlyValues), (std::vector<double>{6, 4}));
}

TEST_F(RelationsTest, QueriesAndSortsOverTheRow) {
  // A category's members in its sort order, read through the asset table.
  ASSERT_EQ(cat.category->Select("CAT_TAG"), r4success);
  Relate4 members(*cat.category);
  int asset = -1;
  ASSERT_EQ(members.AddSlave(-1, *cat.asset, "ASSET_ID", "ID_TAG", kRelateExact, RelateMissing::Skip, asset), r4success);
  ASSERT_EQ(members.SetQuery("CAT_ID = 100 .AND. .NOT. DELETED()"), r4success);
  ASSERT_EQ(members.SetSort("SORT_ORDER"), r4success);
  std::vector<double> ids;
  for (int rc = members.Top(); rc == r4success; rc = members.Skip(1)) ids.push_back(Id(*cat.asset));
  EXPECT_EQ(ids, (std::vector<double>{7, 5, 8}));
  EXPECT_TRUE(members.UsedTagRange());

  // Sorts by a memo and by a slave's column; a query through a named calculation.
  Relate4 relation(*cat.asset);
  int fileType = -1;
  ASSERT_EQ(relation.AddSlave(-1, *cat.assetType, "FILE_TP_ID", "FTYPID_TAG", kRelateExact, RelateMissing::Blank,
                              fileType),
            r4success);
  ASSERT_EQ(code.CalcCreate(*cat.asset, "DateExpr",
                            "(ZVKDATE >= DATETIME( 2010, 3, 4, 0, 0, 0, 0) .AND. ZVKDATE <= DATETIME( 2010, 3, 5, 0, 0, 0, 0))"),
            r4success);
  ASSERT_EQ(relation.SetQuery("DateExpr() .AND. .NOT. DELETED()"), r4success);
  ASSERT_EQ(relation.SetSort("UPPER(CAPTION)"), r4success);
  EXPECT_EQ(Ids(relation), (std::vector<double>{1, 7, 4, 5, 2}));
  ASSERT_EQ(relation.SetSort("JoinAssetTypeFileType->ASST_TP_ID"), r4success);
  EXPECT_EQ(Ids(relation), (std::vector<double>{7, 5, 4, 1, 2}));
  EXPECT_EQ(relation.Count(), 5);

  // Refusals: a bad query or sort, a type that does not suit the tag, an unknown tag.
  int number = -1;
  EXPECT_EQ(relation.SetQuery("NAME = 1"), e4expression);
  EXPECT_EQ(relation.SetQuery("NAME"), e4expression);
  EXPECT_EQ(relation.SetSort("NAME ="), e4expression);
  EXPECT_EQ(relation.AddSlave(-1, *cat.fileType, "NAME", "ID_TAG", kRelateExact, RelateMissing::Skip, number),
            e4expression);
  EXPECT_EQ(relation.AddSlave(-1, *cat.fileType, "FILE_TP_ID", "NO_TAG", kRelateExact, RelateMissing::Skip, number),
            r4noTag);
  EXPECT_EQ(relation.AddSlave(5, *cat.fileType, "FILE_TP_ID", "ID_TAG", kRelateExact, RelateMissing::Skip, number),
            e4parm);
  EXPECT_EQ(relation.AddSlave(-1, *cat.fileType, "FILE_TP_ID", "ID_TAG", 107, RelateMissing::Skip, number), e4parm);
}

// "FIELD = constant" with the tag's filter among the terms reads only the
// key range, and answers exactly what the whole scan answers.
TEST_F(RelationsTest, TagRangesAnswerAsTheScanDoes) {
  const struct {
    const char* selected;
    const char* query;
    bool ranged;
    std::vector<double> ids;
  } cases[] = {
      {"", "FOLDER_ID = 1 .AND. .NOT. DELETED()", true, {7, 6, 4}},
      {"", "(.NOT.deleted()) .AND. (FOLDER_ID = 1 .AND. ZVKONLINE = 0)", true, {7, 6}},
      {"ID_ND_TAG", "FOLDER_ID = 1", true, {4, 6, 7}},  // the selected tag's filter counts
      {"ID_TAG", "FOLDER_ID = 1", false, {3, 4, 6, 7}},  // deleted 3 is not in FOLDER_TAG
      {"", "FOLDER_ID = 1 .OR. .NOT. DELETED()", false, {8, 7, 6, 5, 4, 3, 2, 1}},
      {"", "FILE_TP_ID = 2", true, {7, 3, 1}},
      {"", "FILE_TP_ID = -2", true, {}},
      {"", "NAME = 'abc'", false, {6, 4, 3, 1}},  // the tag's key is not NAME
      {"NAME_TAG", "FILE_TP_ID = 1 .AND. NAME <> 'zebra'", true, {5, 4, 6}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(cat.asset->Select(c.selected), r4success);
    Relate4 relation(*cat.asset);
    ASSERT_EQ(relation.SetQuery(c.query), r4success) << c.query;
    EXPECT_EQ(Ids(relation), c.ids) << c.selected << " " << c.query;
    EXPECT_EQ(relation.UsedTagRange(), c.ranged) << c.selected << " " << c.query;
  }
  // Changes made since are seen at the next Top.
  ASSERT_EQ(cat.asset->Select(""), r4success);
  Relate4 relation(*cat.asset);
  ASSERT_EQ(relation.SetQuery("FOLDER_ID = 3 .AND. .NOT. DELETED()"), r4success);
  EXPECT_EQ(Ids(relation), (std::vector<double>{2, 1}));
  ASSERT_EQ(cat.asset->Go(8), r4success);
  ASSERT_EQ(cat.asset->DeleteRecord(), r4success);
  ASSERT_EQ(cat.asset->Write(), r4success);
  EXPECT_EQ(Ids(relation), (std::vector<double>{2}));
}

// A relation that outlives a member table answers e4parm to every call
// instead of reaching into the closed table (under AddressSanitizer a use
// of the freed table would stop the test).
TEST_F(RelationsTest, ARelationOutlivingItsTablesAnswersAnError) {
  Relate4 relation(*cat.asset);
  int lookup = -1;
  ASSERT_EQ(relation.AddSlave(-1, *cat.lookup, "ASSET_ID", "ASS_ID_TAG", kRelateScan, RelateMissing::Blank, lookup),
            r4success);
  ASSERT_EQ(relation.Top(), r4success);
  ASSERT_EQ(cat.lookup->Close(), r4success);
  cat.lookup = nullptr;
  EXPECT_EQ(relation.Skip(1), e4parm);
  EXPECT_EQ(relation.SkipMaster(), e4parm);
  EXPECT_EQ(relation.Top(), e4parm);
  EXPECT_EQ(relation.Bottom(), e4parm);
  EXPECT_EQ(relation.Count(), e4parm);
  EXPECT_EQ(relation.SetQuery("ASSET_ID > 1"), e4parm);
  EXPECT_EQ(relation.SetSort("ASSET_ID"), e4parm);
  int number = -1;
  EXPECT_EQ(relation.AddSlave(-1, *cat.fileType, "FILE_TP_ID", "ID_TAG", kRelateExact, RelateMissing::Skip, number),
            e4parm);

  Relate4 masterOnly(*cat.fileType);
  ASSERT_GT(masterOnly.Count(), 0);
  ASSERT_EQ(cat.fileType->Close(), r4success);
  cat.fileType = nullptr;
  EXPECT_EQ(masterOnly.Top(), e4parm);
}

}  // namespace
}  // namespace tableengine::testing
