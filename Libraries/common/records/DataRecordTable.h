#pragma once
// A set of records indexed by each of their first column-count fields, in
// hashed buckets, for many readers and one writer at a time. The table owns
// deep copies of the records put into it and hands out only copies, so no
// caller ever touches a stored record outside the lock. Duplicate keys are
// allowed in every column; lookups find the record inserted first.
#include "common/records/DataBlob.h"
#include "common/records/DataRecord.h"
#include "common/threads/PtrList.h"
#include "common/threads/ReaderGate.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class DataRecordTable {
public:
    // A bucket count below 1 is taken as 1.
    DataRecordTable(DWORD columns, DWORD buckets);
    DataRecordTable(const DataRecordTable&) = delete;
    DataRecordTable& operator=(const DataRecordTable&) = delete;
    ~DataRecordTable();

    // Stores a copy of the record. 1, or 0 when it cannot be stored.
    INT Insert(const DataRecord& record);

    // When a record's field in the column equals the key, copies it to `found`,
    // sets `foundFlag` and answers 1; otherwise stores a copy of `newRecord`
    // (clearing `foundFlag`) and answers whether that worked. 0 for a column
    // out of range.
    INT FindOrInsert(DWORD column, const DataBlob& key, DataRecord& found, const DataRecord& newRecord,
                     BOOL& foundFlag);

    // A copy of the first record whose field in the column equals the key; an
    // empty record (no fields) when there is none or the column is out of range.
    DataRecord Find(DWORD column, const DataBlob& key);

    // Takes the first matching record out of the table and answers a copy of
    // it; an empty record when nothing matches or the column is out of range.
    DataRecord Remove(DWORD column, const DataBlob& key);

    // Empties the table and hands back copies of every record, in insertion
    // order, in a new array the caller frees with delete[]; null and 0 when
    // the table was empty.
    DWORD RemoveAll(DataRecord*& records);

    // Copies of every record in insertion order, as RemoveAll hands them out,
    // leaving the table as it is.
    DWORD GetAll(DataRecord*& records);

    DWORD GetCount();

    // The bucket of a key: the sum of (position counted from 1) x (byte value)
    // over the key's bytes, modulo the bucket count; an empty key gives 0.
    static DWORD Hash(const DataBlob& key, DWORD buckets);

private:
    // The caller holds the gate.
    DataRecord* FindInColumn(DWORD column, const DataBlob& key) const;
    PtrList& BucketOf(DWORD column, const DataRecord& record) const;
    INT InsertLocked(const DataRecord& record);
    void UnindexRecord(DataRecord* record);
    DWORD CopyAllLocked(DataRecord*& records) const;

    DWORD m_columnCount;
    DWORD m_recordCount = 0;
    DWORD m_bucketCount;
    std::vector<std::unique_ptr<PtrList[]>> m_indexes;  // one bucket array per column
    PtrList m_records;                                   // owned, in insertion order
    ReaderGate m_gate;
};
