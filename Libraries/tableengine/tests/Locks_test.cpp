// Sharing and locks between contexts of one process: each context opens the
// files itself, so these behave as between processes.
#include "tableengine/EngineCodes.h"
#include "tableengine/FileLocks.h"
#include "tableengine/tests/TableTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace tableengine::testing {
namespace {

class LocksTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  Code4 a, b, c;
  std::string path;

  void SetUp() override {
    for (Code4* code : {&a, &b, &c}) {
      ApplyConnectionMode(*code, 0, 0);
      code->lockPauseMilliseconds = 1;
    }
    path = (dir.Path() / "shared").string();
    Code4 maker;
    Data4* table = maker.Create(path, EveryTypeFields());
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 5; ++i) AppendNamed(*table, "r" + std::to_string(i));
    table->Close();
  }

  Data4* OpenIn(Code4& code) {
    Data4* table = code.Open(path);
    EXPECT_NE(table, nullptr) << code.ErrorCode();
    return table;
  }
};

TEST_F(LocksTest, ExclusiveAndSharedOpensRefuseEachOther) {
  Data4* shared = OpenIn(a);
  Code4 exclusive;
  ApplyConnectionMode(exclusive, 2, 0);
  EXPECT_EQ(exclusive.Open(path), nullptr);
  EXPECT_EQ(exclusive.ErrorCode(), r4noOpen);
  shared->Close();
  Data4* alone = exclusive.Open(path);
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(b.Open(path), nullptr);
  EXPECT_EQ(b.ErrorCode(), r4noOpen);
  alone->Close();
  EXPECT_NE(b.Open(path), nullptr);
}

TEST_F(LocksTest, RecordAndTableLocksConflictBetweenContexts) {
  Data4* first = OpenIn(a);
  Data4* second = OpenIn(b);
  ASSERT_EQ(first->Lock(2), r4success);
  EXPECT_EQ(second->Lock(2), r4locked);
  EXPECT_EQ(second->Lock(3), r4success);
  EXPECT_EQ(second->LockAll(), r4locked);  // record 2 is another's
  EXPECT_EQ(first->LockAll(), r4locked);   // record 3 is another's
  ASSERT_EQ(second->Unlock(), r4success);
  ASSERT_EQ(first->LockAll(), r4success);
  EXPECT_EQ(second->Lock(4), r4locked);
  // Appends wait for another's table lock too.
  ASSERT_EQ(second->AppendStart(), r4success);
  EXPECT_EQ(second->Append(), r4locked);
  ASSERT_EQ(first->Unlock(), r4success);
  EXPECT_EQ(second->Append(), r4success);
  EXPECT_EQ(second->RecCount(), 6u);
}

TEST_F(LocksTest, ALockSurvivesAnotherDescriptorOfTheFileBeingClosed) {
  Data4* holder = OpenIn(a);
  ASSERT_EQ(holder->Lock(1), r4success);
  OpenIn(b)->Close();  // a classic record lock of this process would be gone now
  EXPECT_EQ(OpenIn(c)->Lock(1), r4locked);
}

TEST_F(LocksTest, ALockGroupIsTakenWhollyOrNotAtAll) {
  const std::string otherPath = (dir.Path() / "other").string();
  ASSERT_NE(a.Create(otherPath, EveryTypeFields()), nullptr);
  a.CloseAll();
  Data4* blocker = c.Open(otherPath);
  ASSERT_NE(blocker, nullptr);
  ASSERT_EQ(blocker->Lock(1), r4success);

  Data4* one = OpenIn(a);
  Data4* two = a.Open(otherPath);
  ASSERT_NE(two, nullptr);
  a.LockAdd(*one);
  a.LockAdd(*two);
  EXPECT_EQ(a.LockGroup(), r4locked);
  EXPECT_FALSE(one->TableLocked());
  EXPECT_EQ(OpenIn(b)->Lock(1), r4success);  // nothing of the group was kept
  b.UnlockAll();

  blocker->Unlock();
  a.LockAdd(*one);
  a.LockAdd(*two);
  EXPECT_EQ(a.LockGroup(), r4success);
  EXPECT_TRUE(one->TableLocked() && two->TableLocked());
  EXPECT_EQ(blocker->Lock(1), r4locked);
  EXPECT_EQ(a.UnlockAll(), r4success);
  EXPECT_EQ(blocker->Lock(1), r4success);
}

TEST_F(LocksTest, ANewRecordLockReleasesTheOthersButNotThoseOfAGroup) {
  Data4* holder = OpenIn(a);
  Data4* other = OpenIn(b);
  a.LockAdd(*holder, 5);
  ASSERT_EQ(a.LockGroup(), r4success);
  ASSERT_EQ(holder->Lock(1), r4success);
  ASSERT_EQ(holder->Lock(2), r4success);
  EXPECT_EQ(other->Lock(1), r4success);  // released by the lock of record 2
  EXPECT_EQ(other->Lock(2), r4locked);
  EXPECT_EQ(other->Lock(5), r4locked);   // kept: it belongs to a group
}

TEST_F(LocksTest, WritesAreSeenByOtherContextsAtOnceEvenThroughAReadBuffer) {
  Data4* writer = OpenIn(a);
  Data4* reader = OpenIn(b);
  reader->OptimizeRead(true);
  ASSERT_EQ(reader->Go(3), r4success);
  ASSERT_EQ(writer->Go(3), r4success);
  ASSERT_EQ(writer->Lock(3), r4success);
  Set(*writer, "NAME", "changed");
  ASSERT_EQ(writer->Write(), r4success);
  ASSERT_EQ(reader->Go(3), r4success);
  EXPECT_EQ(TextOf(*reader, "NAME").substr(0, 7), "changed");
  AppendNamed(*writer, "appended");
  EXPECT_EQ(reader->Go(6), r4success);
  EXPECT_EQ(TextOf(*reader, "NAME").substr(0, 8), "appended");
}

TEST_F(LocksTest, BufferedWritesReachTheFileBeforeTheCoveringLockIsReleased) {
  Data4* batch = OpenIn(a);
  Data4* reader = OpenIn(b);
  ASSERT_EQ(batch->LockAll(), r4success);
  batch->OptimizeRead(true);
  batch->OptimizeWrite(true);
  for (std::uint32_t n = 1; n <= 5; ++n) {
    ASSERT_EQ(batch->Go(n), r4success);
    Set(*batch, "NAME", "batch" + std::to_string(n));
    ASSERT_EQ(batch->Write(), r4success);
  }
  ASSERT_EQ(batch->Go(2), r4success);  // read back from the buffer
  EXPECT_EQ(TextOf(*batch, "NAME").substr(0, 6), "batch2");
  ASSERT_EQ(reader->Go(2), r4success);
  EXPECT_EQ(TextOf(*reader, "NAME").substr(0, 2), "r1");  // not yet written
  ASSERT_EQ(batch->Unlock(), r4success);
  for (std::uint32_t n = 1; n <= 5; ++n) {
    ASSERT_EQ(reader->Go(n), r4success);
    EXPECT_EQ(TextOf(*reader, "NAME").substr(0, 6), "batch" + std::to_string(n));
  }
}

TEST_F(LocksTest, AStoredRecordChangesOnlyUnderItsLock) {
  Data4* holder = OpenIn(a);
  Data4* other = OpenIn(b);
  ASSERT_EQ(holder->Lock(1), r4success);
  ASSERT_EQ(other->Go(1), r4success);
  Set(*other, "NAME", "refused");
  EXPECT_EQ(other->Write(), r4locked);
  ASSERT_EQ(holder->Go(1), r4success);
  EXPECT_EQ(TextOf(*holder, "NAME").substr(0, 2), "r0");
  holder->Unlock();
  EXPECT_EQ(other->Write(), r4success);  // the write takes the lock itself now
  EXPECT_TRUE(other->HoldsLock(1));
}

TEST_F(LocksTest, AppendsOfManyContextsNeverShareAnId) {
  std::vector<std::unique_ptr<Code4>> contexts;
  std::vector<Data4*> tables;
  for (int i = 0; i < 10; ++i) {
    contexts.push_back(std::make_unique<Code4>());
    ApplyConnectionMode(*contexts.back(), 0, 0);
    tables.push_back(OpenIn(*contexts.back()));
  }
  std::set<double> ids;
  for (int round = 0; round < 20; ++round) {
    for (Data4* table : tables) ids.insert(AppendNamed(*table, "x"));
  }
  EXPECT_EQ(ids.size(), 200u);
  EXPECT_EQ(tables[0]->RecCount(), 205u);
  EXPECT_EQ(*ids.rbegin(), 205);
}

TEST_F(LocksTest, OpenFileLimitIsRaisedForAllConnections) {
  EXPECT_TRUE(RaiseOpenFileLimit(1200));
}

}  // namespace
}  // namespace tableengine::testing
