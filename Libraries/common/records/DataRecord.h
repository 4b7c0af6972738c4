#pragma once
// A fixed number of byte fields, deep-copied as a value. Records pass between
// threads by copy; derived records (query results) add meaning to the fields.
#include "common/records/DataBlob.h"
#include "platform/WinTypes.h"

class DataRecord {
public:
    // `count` empty fields; a record whose field array cannot be allocated has
    // no fields.
    explicit DataRecord(DWORD count = 0);
    DataRecord(const DataRecord& other);
    DataRecord& operator=(const DataRecord& other);
    virtual ~DataRecord();

    DWORD GetFieldCount() const { return m_fieldCount; }

    // A copy of the field, or an empty blob for an index not below the count.
    DataBlob GetField(DWORD index) const;

    // The field itself without copying; null for an index out of range.
    const DataBlob* FieldAt(DWORD index) const;

    // Stores a copy; true when the field's length afterwards equals the
    // source's (false for an index out of range or a failed allocation).
    bool SetField(DWORD index, const DataBlob& blob);

private:
    void CopyFields(const DataRecord& other);

    DWORD m_fieldCount = 0;
    DataBlob* m_fields = nullptr;
};
