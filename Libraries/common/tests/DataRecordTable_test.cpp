#include "common/records/DataRecordTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

DataRecord MakeRecord(DWORD id, DWORD group, DWORD payload)
{
    DataRecord record(3);
    record.SetField(0, DataBlob::FromUInt32(id));
    record.SetField(1, DataBlob::FromUInt32(group));
    record.SetField(2, DataBlob::FromUInt32(payload));
    return record;
}

DWORD FieldOf(const DataRecord& record, DWORD column)
{
    return record.GetField(column).ToUInt32();
}

TEST(DataRecordTable, HashWeighsEachByteByItsPosition)
{
    const BYTE bytes[] = {0x01, 0x02};
    EXPECT_EQ(DataRecordTable::Hash(DataBlob(bytes, 2), 4999), 5u);
    const BYTE ff[] = {0xFF};
    EXPECT_EQ(DataRecordTable::Hash(DataBlob(ff, 1), 4999), 255u);
    EXPECT_EQ(DataRecordTable::Hash(DataBlob(ff, 1), 7), 255u % 7);
    EXPECT_EQ(DataRecordTable::Hash(DataBlob(), 7), 0u);
}

TEST(DataRecordTable, FindsByEveryColumn)
{
    DataRecordTable table(3, 7);
    for (DWORD i = 1; i <= 20; ++i) {
        ASSERT_EQ(table.Insert(MakeRecord(i, 100 + i, 1000 + i)), 1);
    }
    EXPECT_EQ(table.GetCount(), 20u);
    for (DWORD column = 0; column < 3; ++column) {
        const DWORD key = 15 + (column == 1 ? 100 : column == 2 ? 1000 : 0);
        DataRecord found = table.Find(column, DataBlob::FromUInt32(key));
        ASSERT_EQ(found.GetFieldCount(), 3u) << column;
        EXPECT_EQ(FieldOf(found, 0), 15u);
        EXPECT_EQ(FieldOf(found, 2), 1015u);
    }
    EXPECT_EQ(table.Find(0, DataBlob::FromUInt32(99)).GetFieldCount(), 0u);
    EXPECT_EQ(table.Find(3, DataBlob::FromUInt32(1)).GetFieldCount(), 0u);  // no such column
    EXPECT_EQ(table.Find(0, DataBlob::FromUInt64(1)).GetFieldCount(), 0u);  // lengths differ
}

TEST(DataRecordTable, ResultsAreCopies)
{
    DataRecordTable table(1, 3);
    DataRecord record = MakeRecord(1, 2, 3);
    table.Insert(record);
    record.SetField(2, DataBlob::FromUInt32(9));
    DataRecord found = table.Find(0, DataBlob::FromUInt32(1));
    EXPECT_EQ(FieldOf(found, 2), 3u);
    found.SetField(2, DataBlob::FromUInt32(8));
    EXPECT_EQ(FieldOf(table.Find(0, DataBlob::FromUInt32(1)), 2), 3u);
}

TEST(DataRecordTable, EqualKeysFindAndRemoveTheFirstInserted)
{
    DataRecordTable table(2, 5);
    table.Insert(MakeRecord(1, 7, 100));
    table.Insert(MakeRecord(2, 7, 200));
    EXPECT_EQ(FieldOf(table.Find(1, DataBlob::FromUInt32(7)), 0), 1u);

    DataRecord removed = table.Remove(1, DataBlob::FromUInt32(7));
    EXPECT_EQ(FieldOf(removed, 0), 1u);
    EXPECT_EQ(table.GetCount(), 1u);
    // Gone from every column, not only from the one it was removed by.
    EXPECT_EQ(table.Find(0, DataBlob::FromUInt32(1)).GetFieldCount(), 0u);
    EXPECT_EQ(FieldOf(table.Find(1, DataBlob::FromUInt32(7)), 0), 2u);
    EXPECT_EQ(table.Remove(1, DataBlob::FromUInt32(99)).GetFieldCount(), 0u);
    EXPECT_EQ(table.Remove(5, DataBlob::FromUInt32(7)).GetFieldCount(), 0u);
}

TEST(DataRecordTable, FindOrInsert)
{
    DataRecordTable table(2, 11);
    DataRecord found;
    BOOL foundFlag = TRUE;
    EXPECT_EQ(table.FindOrInsert(1, DataBlob::FromUInt32(50), found, MakeRecord(1, 50, 0), foundFlag), 1);
    EXPECT_FALSE(foundFlag);
    EXPECT_EQ(table.GetCount(), 1u);

    EXPECT_EQ(table.FindOrInsert(1, DataBlob::FromUInt32(50), found, MakeRecord(2, 50, 0), foundFlag), 1);
    EXPECT_TRUE(foundFlag);
    EXPECT_EQ(FieldOf(found, 0), 1u);
    EXPECT_EQ(table.GetCount(), 1u);

    EXPECT_EQ(table.FindOrInsert(2, DataBlob::FromUInt32(50), found, MakeRecord(3, 50, 0), foundFlag), 0);
    EXPECT_EQ(table.GetCount(), 1u);
}

// Every record shares its column-0 key with another, so taking records out by
// that key would pick the wrong one and leave the index pointing at freed
// records. RemoveAll takes each record out by identity.
TEST(DataRecordTable, RemoveAllEmptiesEveryIndexEvenWithDuplicateKeys)
{
    DataRecordTable table(3, 1);  // one bucket: every record shares it
    for (DWORD i = 0; i < 6; ++i) {
        table.Insert(MakeRecord(i / 2, i, 10 * i));
    }
    DataRecord* records = nullptr;
    const DWORD count = table.RemoveAll(records);
    std::unique_ptr<DataRecord[]> owned(records);
    ASSERT_EQ(count, 6u);
    for (DWORD i = 0; i < 6; ++i) {
        EXPECT_EQ(FieldOf(records[i], 1), i);  // insertion order
    }
    EXPECT_EQ(table.GetCount(), 0u);
    for (DWORD column = 0; column < 3; ++column) {
        for (DWORD key = 0; key < 60; ++key) {
            ASSERT_EQ(table.Find(column, DataBlob::FromUInt32(key)).GetFieldCount(), 0u)
                << "column " << column << " key " << key;
        }
    }

    // Still usable, and an empty table hands back null and 0.
    table.Insert(MakeRecord(1, 1, 1));
    EXPECT_EQ(FieldOf(table.Find(2, DataBlob::FromUInt32(1)), 0), 1u);
    table.RemoveAll(records);
    delete[] records;
    EXPECT_EQ(table.RemoveAll(records), 0u);
    EXPECT_EQ(records, nullptr);
    EXPECT_EQ(table.GetAll(records), 0u);
    EXPECT_EQ(records, nullptr);
}

TEST(DataRecordTable, GetAllCopiesInInsertionOrder)
{
    DataRecordTable table(1, 3);
    for (DWORD i = 5; i > 0; --i) {
        table.Insert(MakeRecord(i, 0, 0));
    }
    DataRecord* records = nullptr;
    ASSERT_EQ(table.GetAll(records), 5u);
    std::unique_ptr<DataRecord[]> owned(records);
    for (DWORD i = 0; i < 5; ++i) {
        EXPECT_EQ(FieldOf(records[i], 0), 5 - i);
    }
    EXPECT_EQ(table.GetCount(), 5u);
}

TEST(DataRecordTable, ZeroBucketsAndShortRecordsAreUsable)
{
    DataRecordTable table(3, 0);
    DataRecord shortRecord(1);
    shortRecord.SetField(0, DataBlob::FromUInt32(4));
    EXPECT_EQ(table.Insert(shortRecord), 1);
    EXPECT_EQ(table.Find(1, DataBlob()).GetFieldCount(), 1u);  // missing fields are empty
    EXPECT_EQ(FieldOf(table.Remove(0, DataBlob::FromUInt32(4)), 0), 4u);
}

TEST(DataRecordTable, ReadersAndWritersOnManyThreads)
{
    DataRecordTable table(2, 23);
    constexpr DWORD kPerWriter = 300;
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (DWORD writer = 0; writer < 3; ++writer) {
        threads.emplace_back([&, writer] {
            for (DWORD i = 0; i < kPerWriter; ++i) {
                const DWORD id = writer * kPerWriter + i;
                table.Insert(MakeRecord(id, id % 10, id));
                if (i % 3 == 0) {
                    DataRecord removed = table.Remove(0, DataBlob::FromUInt32(id));
                    if (FieldOf(removed, 2) != id) {
                        failed = true;
                    }
                }
            }
        });
    }
    for (int reader = 0; reader < 3; ++reader) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                DataRecord found = table.Find(1, DataBlob::FromUInt32(i % 10));
                if (found.GetFieldCount() != 0 && FieldOf(found, 1) != static_cast<DWORD>(i % 10)) {
                    failed = true;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_FALSE(failed.load());
    EXPECT_EQ(table.GetCount(), 3 * (kPerWriter - kPerWriter / 3));
}

}  // namespace
