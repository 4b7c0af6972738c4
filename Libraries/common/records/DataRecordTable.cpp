#include "common/records/DataRecordTable.h"

#include <new>

namespace {

const DataBlob& FieldOrEmpty(const DataRecord& record, DWORD column)
{
    static const DataBlob empty;
    const DataBlob* field = record.FieldAt(column);
    return field != nullptr ? *field : empty;
}

// Holds the gate for one scope.
// A thread whose waits fail (it was terminated) does not get in, and then
// the operation touches nothing and answers its failure value.
class ReaderScope {
public:
    explicit ReaderScope(ReaderGate& gate) : m_gate(gate), m_entered(gate.EnterReader()) {}
    ~ReaderScope()
    {
        if (m_entered)
            m_gate.LeaveReader();
    }
    ReaderScope(const ReaderScope&) = delete;
    ReaderScope& operator=(const ReaderScope&) = delete;
    bool Entered() const { return m_entered; }

private:
    ReaderGate& m_gate;
    bool m_entered;
};

class WriterScope {
public:
    explicit WriterScope(ReaderGate& gate) : m_gate(gate), m_entered(gate.EnterWriter()) {}
    ~WriterScope()
    {
        if (m_entered)
            m_gate.LeaveWriter();
    }
    WriterScope(const WriterScope&) = delete;
    WriterScope& operator=(const WriterScope&) = delete;
    bool Entered() const { return m_entered; }

private:
    ReaderGate& m_gate;
    bool m_entered;
};

}  // namespace

DataRecordTable::DataRecordTable(DWORD columns, DWORD buckets)
    : m_columnCount(columns), m_bucketCount(buckets < 1 ? 1 : buckets)
{
    m_indexes.reserve(m_columnCount);
    for (DWORD column = 0; column < m_columnCount; ++column) {
        m_indexes.emplace_back(new PtrList[m_bucketCount]);
    }
    m_gate.Open();
}

DataRecordTable::~DataRecordTable()
{
    for (PtrList::Node* node = m_records.First(); node != nullptr; node = node->next) {
        delete static_cast<DataRecord*>(node->item);
    }
    m_gate.Close();
}

DWORD DataRecordTable::Hash(const DataBlob& key, DWORD buckets)
{
    if (buckets == 0) {
        return 0;
    }
    DWORD sum = 0;
    const BYTE* bytes = key.GetBytes();
    for (DWORD i = 0; bytes != nullptr && i < key.GetLength(); ++i) {
        sum += (i + 1) * static_cast<DWORD>(bytes[i]);
    }
    return sum % buckets;
}

PtrList& DataRecordTable::BucketOf(DWORD column, const DataRecord& record) const
{
    return m_indexes[column][Hash(FieldOrEmpty(record, column), m_bucketCount)];
}

DataRecord* DataRecordTable::FindInColumn(DWORD column, const DataBlob& key) const
{
    const PtrList& bucket = m_indexes[column][Hash(key, m_bucketCount)];
    for (PtrList::Node* node = bucket.First(); node != nullptr; node = node->next) {
        auto* record = static_cast<DataRecord*>(node->item);
        if (FieldOrEmpty(*record, column).Equals(key)) {
            return record;
        }
    }
    return nullptr;
}

INT DataRecordTable::InsertLocked(const DataRecord& record)
{
    auto* stored = new (std::nothrow) DataRecord(record);
    if (stored == nullptr) {
        return 0;
    }
    if (stored->GetFieldCount() != record.GetFieldCount() || !m_records.AddTail(stored)) {
        delete stored;
        return 0;
    }
    for (DWORD column = 0; column < m_columnCount; ++column) {
        if (!BucketOf(column, *stored).AddTail(stored)) {
            // Leave no index pointing at a record the table does not hold.
            UnindexRecord(stored);
            m_records.Remove(stored);
            delete stored;
            return 0;
        }
    }
    ++m_recordCount;
    return 1;
}

void DataRecordTable::UnindexRecord(DataRecord* record)
{
    // By identity: other records may share every key of this one.
    for (DWORD column = 0; column < m_columnCount; ++column) {
        BucketOf(column, *record).Remove(record);
    }
}

INT DataRecordTable::Insert(const DataRecord& record)
{
    WriterScope writer(m_gate);
    if (!writer.Entered()) {
        return 0;
    }
    return InsertLocked(record);
}

INT DataRecordTable::FindOrInsert(DWORD column, const DataBlob& key, DataRecord& found,
                                  const DataRecord& newRecord, BOOL& foundFlag)
{
    foundFlag = FALSE;
    if (column >= m_columnCount) {
        return 0;
    }
    WriterScope writer(m_gate);
    if (!writer.Entered()) {
        return 0;
    }
    if (const DataRecord* existing = FindInColumn(column, key)) {
        found = *existing;
        foundFlag = TRUE;
        return 1;
    }
    return InsertLocked(newRecord);
}

DataRecord DataRecordTable::Find(DWORD column, const DataBlob& key)
{
    if (column >= m_columnCount) {
        return DataRecord();
    }
    ReaderScope reader(m_gate);
    if (!reader.Entered()) {
        return DataRecord();
    }
    const DataRecord* existing = FindInColumn(column, key);
    return existing != nullptr ? DataRecord(*existing) : DataRecord();
}

DataRecord DataRecordTable::Remove(DWORD column, const DataBlob& key)
{
    if (column >= m_columnCount) {
        return DataRecord();
    }
    WriterScope writer(m_gate);
    if (!writer.Entered()) {
        return DataRecord();
    }
    DataRecord* existing = FindInColumn(column, key);
    if (existing == nullptr) {
        return DataRecord();
    }
    UnindexRecord(existing);
    m_records.Remove(existing);
    --m_recordCount;
    DataRecord copy(*existing);
    delete existing;
    return copy;
}

DWORD DataRecordTable::CopyAllLocked(DataRecord*& records) const
{
    records = nullptr;
    if (m_recordCount == 0) {
        return 0;
    }
    records = new (std::nothrow) DataRecord[m_recordCount];
    if (records == nullptr) {
        return 0;
    }
    DWORD index = 0;
    for (PtrList::Node* node = m_records.First(); node != nullptr; node = node->next) {
        records[index++] = *static_cast<DataRecord*>(node->item);
    }
    return index;
}

DWORD DataRecordTable::RemoveAll(DataRecord*& records)
{
    records = nullptr;
    WriterScope writer(m_gate);
    if (!writer.Entered()) {
        return 0;
    }
    const DWORD count = CopyAllLocked(records);
    if (m_recordCount > 0 && records == nullptr) {
        return 0;  // the copies could not be made: keep the records
    }
    while (auto* record = static_cast<DataRecord*>(m_records.RemoveHead())) {
        UnindexRecord(record);
        delete record;
    }
    m_recordCount = 0;
    return count;
}

DWORD DataRecordTable::GetAll(DataRecord*& records)
{
    records = nullptr;
    ReaderScope reader(m_gate);
    if (!reader.Entered()) {
        return 0;
    }
    return CopyAllLocked(records);
}

DWORD DataRecordTable::GetCount()
{
    ReaderScope reader(m_gate);
    return reader.Entered() ? m_recordCount : 0;
}
