// The queries the catalogue's search compiles into, run against a small
// synthetic catalogue: each gives the asset ids it should.
#include "tableengine/Relate4.h"
#include "tableengine/tests/CatalogueSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

namespace tableengine::testing {
namespace {

class SearchExamplesTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  Code4 code;
  Catalogue cat;

  void SetUp() override {
    ASSERT_TRUE(cat.Make(code, dir.Path().string()));
    ASSERT_EQ(code.CalcCreate(*cat.asset, "DateExpr",
                              "(ZVKDATE >= DATETIME( 2010, 3, 4, 0, 0, 0, 0) .AND. "
                              "ZVKDATE <= DATETIME( 2010, 3, 5, 0, 0, 0, 0))"),
              r4success);
  }

  // The filter scan: live assets passing the query, sorted by id.
  std::vector<double> Scan(Relate4& relation, const std::string& query) {
    EXPECT_EQ(relation.SetQuery(query), r4success) << query;
    EXPECT_EQ(relation.SetSort("ASSET_ID"), r4success);
    std::vector<double> ids;
    for (int rc = relation.Top(); rc == r4success; rc = relation.Skip(1)) {
      if (!cat.asset->Deleted()) ids.push_back(Field4(*cat.asset, "ASSET_ID").GetDouble());
    }
    return ids;
  }

  std::vector<double> Scan(const std::string& query) {
    Relate4 relation(*cat.asset);
    return Scan(relation, query);
  }
};

TEST_F(SearchExamplesTest, FilterScanPhrases) {
  const struct {
    const char* query;
    std::vector<double> ids;
  } cases[] = {
      // NAME equal to "abc" within one date range, online assets left out
      {"DateExpr() .AND. ((UPPER(NAME) = PADR(\"ABC\",520))) .AND. ZVKONLINE = 0", {1, 5}},
      // NAME beginning with "abc" (6 lies one millisecond past the range)
      {"DateExpr() .AND. ((UPPER(NAME) = \"ABC\")) .AND. ZVKONLINE = 0", {1, 5, 7}},
      // NAME containing "BC", ranges of numbers, OR-ed numbers, "<>" AND-ed
      {"(\"BC\" $ UPPER(NAME)) .AND. ((FOLDER_ID >= 2) .AND. (FOLDER_ID <= 3)) .AND. ZVKONLINE = 0", {1, 5}},
      {"((FILE_TP_ID = 2) .OR. (FILE_TP_ID = 3)) .AND. ZVKONLINE = 0", {1, 2, 7}},
      {"((FILE_TP_ID <> 1) .AND. (FILE_TP_ID <> 3)) .AND. ZVKONLINE = 0", {1, 7}},
      // memo equality: the caption plus character 4 against the value plus character 4
      {"(UPPER(CAPTION)+'\x04' = UPPER('cat\x04')) .AND. ZVKONLINE = 0", {7}},
      {"(PADR(LTRIM(CAPTION),1) <> ' ') .AND. ZVKONLINE = 0", {2, 5, 6, 7, 8}},
      // non-ASCII names are upper-cased as the program does
      {"(UPPER(NAME) = PADR(\"GRÜSSE\",520)) .OR. (UPPER(NAME) = PADR(\"GRÜßE\",520))", {2}},
  };
  for (const auto& c : cases) EXPECT_EQ(Scan(c.query), c.ids) << c.query;
}

TEST_F(SearchExamplesTest, FreeTextAndItsPrecedence) {
  // As one of the search steps builds it: with the usual precedence the
  // deleted-record test binds only to the last string, so a deleted asset
  // (3, caption "cat") matching the first string passes the query.
  Relate4 relation(*cat.asset);
  ASSERT_EQ(relation.SetQuery("UPPER(\"CAT\") $ UPPER(CAPTION) .OR. UPPER(\"DOG\") $ UPPER(CAPTION) .AND. "
                              ".NOT. DELETED()"),
            r4success);
  std::vector<double> ids;
  for (int rc = relation.Top(); rc == r4success; rc = relation.Skip(1)) ids.push_back(Field4(*cat.asset, "ASSET_ID").GetDouble());
  EXPECT_EQ(ids, (std::vector<double>{8, 7, 5, 4, 3}));
  // Parenthesised, the chain keeps deleted assets out.
  ASSERT_EQ(relation.SetQuery("(UPPER(\"CAT\") $ UPPER(CAPTION) .OR. UPPER(\"DOG\") $ UPPER(CAPTION)) .AND. "
                              ".NOT. DELETED()"),
            r4success);
  ids.clear();
  for (int rc = relation.Top(); rc == r4success; rc = relation.Skip(1)) ids.push_back(Field4(*cat.asset, "ASSET_ID").GetDouble());
  EXPECT_EQ(ids, (std::vector<double>{8, 7, 5, 4}));
  // Through a named calculation, as the name search does.
  ASSERT_EQ(code.CalcCreate(*cat.asset, "CStringORExp", "(UPPER(\"ZEB\") $ UPPER(NAME) .OR. UPPER(\"GRÜ\") $ UPPER(NAME))"),
            r4success);
  EXPECT_EQ(Scan("CStringORExp() .AND. .NOT. DELETED()"), (std::vector<double>{2, 8}));
}

TEST_F(SearchExamplesTest, StepsThroughSlaves) {
  // Restricted to the previous step's ids: a skip slave on TEMPID_TAG.
  ASSERT_TRUE(cat.Want({2, 5, 7, 3}));
  {
    Relate4 relation(*cat.asset);
    int number = -1;
    ASSERT_EQ(relation.AddSlave(-1, *cat.wanted, "ASSET_ID", "TEMPID_TAG", kRelateExact, RelateMissing::Skip, number),
              r4success);
    EXPECT_EQ(Scan(relation, "ZVKONLINE = 0"), (std::vector<double>{2, 5, 7}));
  }
  // Not in any category: a blank slave whose id reads 0.
  {
    Relate4 relation(*cat.asset);
    int number = -1;
    ASSERT_EQ(relation.AddSlave(-1, *cat.category, "ASSET_ID", "ASS_ID_TAG", kRelateExact, RelateMissing::Blank, number),
              r4success);
    EXPECT_EQ(Scan(relation, "JoinCategoryAsset->ASSET_ID = 0"), (std::vector<double>{1, 2, 4, 6}));
    EXPECT_EQ(Scan(relation, "FILE_TP_ID <> 1 .AND. JoinCategoryAsset->ASSET_ID = 0"), (std::vector<double>{1, 2}));
  }
  // The asset type through the file type and its join table.
  {
    Relate4 relation(*cat.asset);
    int fileType = -1, assetType = -1;
    ASSERT_EQ(relation.AddSlave(-1, *cat.fileType, "FILE_TP_ID", "ID_TAG", kRelateExact, RelateMissing::Skip, fileType),
              r4success);
    ASSERT_EQ(relation.AddSlave(fileType, *cat.assetType, "FILE_TP_ID", "FTYPID_TAG", kRelateExact,
                                RelateMissing::Skip, assetType),
              r4success);
    EXPECT_EQ(Scan(relation, "JoinAssetTypeFileType->ASST_TP_ID = 20 .AND. ZVKONLINE = 0"), (std::vector<double>{2}));
    EXPECT_EQ(Scan(relation, "JoinAssetTypeFileType->ASST_TP_ID = 10 .AND. DateExpr()"),
              (std::vector<double>{1, 4, 5, 7}));
  }
  // A membership step: the join table in asset order, wanted categories
  // through a skip slave, the asset read through its ID_TAG.
  {
    Data4* categories = code.Create((dir.Path() / "WantedCategories.dbf").string(), {{"TEMPID", 'B', 8, 0, 0}},
                                    {{"TEMPID_TAG", "TEMPID", "", 20, 0}});
    ASSERT_NE(categories, nullptr);
    categories->AppendStart();
    Field4(*categories, "TEMPID").AssignDouble(100);
    ASSERT_EQ(categories->Append(), r4success);
    ASSERT_EQ(cat.category->Select("ASS_ID_TAG"), r4success);
    Relate4 relation(*cat.category);
    int asset = -1, wanted = -1;
    ASSERT_EQ(relation.AddSlave(-1, *cat.asset, "ASSET_ID", "ID_TAG", kRelateExact, RelateMissing::Skip, asset),
              r4success);
    ASSERT_EQ(relation.AddSlave(-1, *categories, "CAT_ID", "TEMPID_TAG", kRelateExact, RelateMissing::Skip, wanted),
              r4success);
    std::vector<double> ids;
    ASSERT_EQ(relation.Count(), 3);
    for (int rc = relation.Top(); rc == r4success; rc = relation.Skip(1)) {
      ids.push_back(Field4(*cat.asset, "ASSET_ID").GetDouble());
    }
    EXPECT_EQ(ids, (std::vector<double>{5, 7, 8}));
  }
}

}  // namespace
}  // namespace tableengine::testing
