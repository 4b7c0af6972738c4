// One context packs in place in a loop under its table lock while another
// reads without a lock: every seek, and every row of a relation, lands on
// the records it sought, or answers r4locked for the caller to try again;
// it never stands on a record that a pack moved to the number the reader's
// tag or relation still held.
#include "tableengine/Relate4.h"
#include "tableengine/tests/child/StressWorker.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace tableengine::testing {
namespace {

constexpr std::uint32_t kRecords = 3000;

struct ReadTally {
  int found = 0, refused = 0, missed = 0, elsewhere = 0;

  void Count(int rc, bool landed) {
    if (rc == r4locked) ++refused;
    else if (rc != r4success) ++missed;
    else if (landed) ++found;
    else ++elsewhere;
  }
};

// Deletes the first two records of even id (odd ids are the ones read) and
// packs, so that every kept record behind them moves down.
int PackOnce(Data4& table) {
  if (int rc = table.LockAll(); rc != r4success) return rc;
  int deleted = 0;
  for (int rc = table.Top(); rc == r4success && deleted < 2; rc = table.Skip(1)) {
    if (static_cast<long long>(Field4(table, "ID").GetDouble()) % 2 != 0) continue;
    if (table.DeleteRecord() != r4success || table.Write() != r4success) return -1;
    ++deleted;
  }
  const int rc = table.Pack();
  table.Unlock();
  return rc;
}

// Each join row with the asset it names.
int RelateAssets(Relate4& joins, Data4& assets) {
  int slave = 0;
  return joins.AddSlave(-1, assets, "ASSET_ID", "ID_ND_TAG", kRelateExact, RelateMissing::Skip, slave);
}

class PackWhileReadingTest : public ::testing::Test {
protected:
  // The assets, and a join row for every odd id.
  void SetUp() override {
    Code4 code;
    Data4* assets = code.Create(m_assets, StressAssetFields(), StressAssetTags());
    Data4* joins = code.Create(m_joins, StressJoinFields(), StressJoinTags());
    ASSERT_NE(assets, nullptr);
    ASSERT_NE(joins, nullptr);
    for (std::uint32_t i = 0; i < kRecords; ++i) {
      const double id = AppendNamed(*assets, "r" + std::to_string(i));
      ASSERT_GT(id, 0);
      if (static_cast<long long>(id) % 2 == 0) continue;
      ASSERT_EQ(joins->AppendStart(), r4success);
      Field4(*joins, "ASSET_ID").AssignDouble(id);
      ASSERT_EQ(joins->Append(), r4success);
    }
  }

  // Runs read over and over in a context of its own while another packs the
  // assets.
  void WhilePacking(const std::function<void(Code4&)>& read) {
    std::atomic<bool> stop{false};
    int packs = 0, packFailures = 0;
    std::thread packer([&] {
      Code4 code;
      ApplyConnectionMode(code, 0, 0);
      Data4* table = code.Open(m_assets);
      if (table == nullptr) return;
      while (!stop) {
        const int rc = PackOnce(*table);
        if (rc == r4success) ++packs;
        else if (rc != r4locked) ++packFailures;
      }
    });
    Code4 code;
    ApplyConnectionMode(code, 0, 0);
    read(code);
    stop = true;
    packer.join();
    EXPECT_EQ(packFailures, 0);
    EXPECT_GT(packs, 0);
  }

  testing_support::ScopedTempDir m_dir;
  std::string m_assets = (m_dir.Path() / "Asset.dbf").string();
  std::string m_joins = (m_dir.Path() / "JoinAsset.dbf").string();
};

bool Before(std::chrono::steady_clock::time_point until) {
  return std::chrono::steady_clock::now() < until;
}

TEST_F(PackWhileReadingTest, ASeekLandsOnTheIdItSoughtOrIsRefused) {
  ReadTally tally;
  WhilePacking([&](Code4& code) {
    Data4* table = code.Open(m_assets);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Select("ID_TAG"), r4success);
    std::mt19937 random(35);
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500); Before(until);) {
      const long long id = 1 + 2 * static_cast<long long>(random() % (kRecords / 2));
      const int rc = table->Seek(static_cast<double>(id));
      tally.Count(rc, rc == r4success && static_cast<long long>(Field4(*table, "ID").GetDouble()) == id);
    }
  });
  EXPECT_GT(tally.found, 0);
  EXPECT_EQ(tally.elsewhere, 0) << "seeks that stood on another id";
  EXPECT_EQ(tally.missed, 0) << "seeks that missed a live id";
}

TEST_F(PackWhileReadingTest, ARelationRowHoldsTheAssetItsJoinNamesOrIsRefused) {
  ReadTally tally;
  WhilePacking([&](Code4& code) {
    Data4* assets = code.Open(m_assets);
    Data4* joins = code.Open(m_joins);
    ASSERT_NE(assets, nullptr);
    ASSERT_NE(joins, nullptr);
    Relate4 relation(*joins);
    ASSERT_EQ(RelateAssets(relation, *assets), r4success);
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500); Before(until);) {
      int rc = relation.Top();
      for (int rows = 0; rc == r4success && rows < 200; rc = relation.Skip(1), ++rows) {
        tally.Count(rc, Field4(*assets, "ID").GetDouble() == Field4(*joins, "ASSET_ID").GetDouble());
      }
      if (rc != r4success && rc != r4eof) tally.Count(rc, false);
    }
  });
  EXPECT_GT(tally.found, 0);
  EXPECT_EQ(tally.elsewhere, 0) << "rows whose asset was not the one the join names";
  EXPECT_EQ(tally.missed, 0) << "walks that ended in an error";
}

// The same moves, one at a time: a reader that counted the records before
// another's pack shortened the table.
TEST_F(PackWhileReadingTest, AfterAnotherContextsPackAReaderSeesTheNewEndAndAStaleRelationIsRefused) {
  Code4 packerCode, readerCode;
  ApplyConnectionMode(packerCode, 0, 0);
  ApplyConnectionMode(readerCode, 0, 0);
  Data4* packer = packerCode.Open(m_assets);
  Data4* assets = readerCode.Open(m_assets);
  Data4* joins = readerCode.Open(m_joins);
  ASSERT_NE(packer, nullptr);
  ASSERT_NE(assets, nullptr);
  ASSERT_NE(joins, nullptr);
  Relate4 relation(*joins);
  ASSERT_EQ(RelateAssets(relation, *assets), r4success);
  ASSERT_EQ(relation.Top(), r4success);
  ASSERT_EQ(assets->RecCount(), kRecords);

  ASSERT_EQ(PackOnce(*packer), r4success);

  // Past the new end: the end, not a read error.
  EXPECT_EQ(assets->Go(kRecords), r4eof);
  EXPECT_EQ(readerCode.ErrorCode(), r4success);
  EXPECT_TRUE(assets->Eof());
  // The relation's rows name records by their old numbers.
  EXPECT_EQ(relation.Skip(1), r4locked);
  ASSERT_EQ(relation.Top(), r4success);
  for (int row = 0; row < 10; ++row) {
    EXPECT_EQ(Field4(*assets, "ID").GetDouble(), Field4(*joins, "ASSET_ID").GetDouble()) << "row " << row;
    ASSERT_EQ(relation.Skip(1), r4success);
  }
}

}  // namespace
}  // namespace tableengine::testing
