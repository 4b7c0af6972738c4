#include "common/records/DataBlob.h"
#include "common/records/DataRecord.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(DataBlob, CopiesAreDeepAndCompareByContent)
{
    const BYTE bytes[] = {1, 2, 3};
    DataBlob blob(bytes, 3);
    DataBlob copy(blob);
    copy.GetBytes()[0] = 9;
    EXPECT_EQ(blob.GetBytes()[0], 1);
    EXPECT_FALSE(blob.Equals(copy));
    copy = blob;
    EXPECT_TRUE(blob.Equals(copy));

    EXPECT_TRUE(DataBlob().Equals(DataBlob()));
    EXPECT_FALSE(DataBlob(bytes, 2).Equals(blob));
    blob = blob;
    EXPECT_EQ(blob.GetLength(), 3u);
}

TEST(DataBlob, AssigningAnotherLengthReplacesTheBytes)
{
    const BYTE longer[] = {7, 7, 7, 7, 7};
    DataBlob blob(longer, 5);
    blob = DataBlob::FromUInt32(0x04030201);
    ASSERT_EQ(blob.GetLength(), 4u);
    EXPECT_EQ(std::memcmp(blob.GetBytes(), "\x01\x02\x03\x04", 4), 0);
    blob = DataBlob();
    EXPECT_EQ(blob.GetLength(), 0u);
    EXPECT_EQ(blob.GetBytes(), nullptr);
}

TEST(DataBlob, ResizeGivesZeroFilledBytes)
{
    DataBlob blob = DataBlob::FromUInt32(0xFFFFFFFF);
    EXPECT_TRUE(blob.Resize(4));  // unchanged length keeps the bytes
    EXPECT_EQ(blob.ToUInt32(), 0xFFFFFFFFu);
    EXPECT_TRUE(blob.Resize(8));
    EXPECT_EQ(blob.ToUInt64(), 0u);
}

TEST(DataBlob, NumbersRoundTripThroughTheirLittleEndianForm)
{
    EXPECT_EQ(DataBlob::FromUInt64(0x1122334455667788ull).GetBytes()[0], 0x88);
    EXPECT_EQ(DataBlob::FromUInt64(0x1122334455667788ull).ToUInt64(), 0x1122334455667788ull);
    int target = 0;
    EXPECT_EQ(DataBlob::FromPointer(&target).ToPointer(), &target);
    EXPECT_EQ(DataBlob::FromUInt32(5).ToUInt64(), 0u);  // wrong length reads as 0
}

TEST(DataRecord, FieldsAreCopiedInAndOut)
{
    DataRecord record(3);
    EXPECT_EQ(record.GetFieldCount(), 3u);
    EXPECT_TRUE(record.SetField(1, DataBlob::FromUInt32(42)));
    EXPECT_EQ(record.GetField(1).ToUInt32(), 42u);
    EXPECT_EQ(record.GetField(0).GetLength(), 0u);

    // An index equal to the count is outside the record.
    EXPECT_EQ(record.GetField(3).GetLength(), 0u);
    EXPECT_FALSE(record.SetField(3, DataBlob::FromUInt32(1)));

    // An empty blob is a valid field value.
    EXPECT_TRUE(record.SetField(1, DataBlob()));
    EXPECT_EQ(record.GetField(1).GetLength(), 0u);
}

TEST(DataRecord, CopiesAreDeep)
{
    DataRecord record(2);
    record.SetField(0, DataBlob::FromUInt32(1));
    DataRecord copy(record);
    DataRecord assigned;
    assigned = record;
    record.SetField(0, DataBlob::FromUInt32(2));
    EXPECT_EQ(copy.GetField(0).ToUInt32(), 1u);
    EXPECT_EQ(assigned.GetFieldCount(), 2u);
    EXPECT_EQ(assigned.GetField(0).ToUInt32(), 1u);
    assigned = assigned;
    EXPECT_EQ(assigned.GetField(0).ToUInt32(), 1u);
    EXPECT_EQ(DataRecord().GetFieldCount(), 0u);
}

}  // namespace
