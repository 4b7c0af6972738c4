#include "common/records/DataRecord.h"

#include <new>

DataRecord::DataRecord(DWORD count)
{
    if (count > 0) {
        m_fields = new (std::nothrow) DataBlob[count];
        m_fieldCount = m_fields != nullptr ? count : 0;
    }
}

DataRecord::DataRecord(const DataRecord& other)
{
    CopyFields(other);
}

DataRecord& DataRecord::operator=(const DataRecord& other)
{
    if (&other != this) {
        delete[] m_fields;
        m_fields = nullptr;
        m_fieldCount = 0;
        CopyFields(other);
    }
    return *this;
}

DataRecord::~DataRecord()
{
    delete[] m_fields;
}

DataBlob DataRecord::GetField(DWORD index) const
{
    const DataBlob* field = FieldAt(index);
    return field != nullptr ? *field : DataBlob();
}

const DataBlob* DataRecord::FieldAt(DWORD index) const
{
    return index < m_fieldCount ? &m_fields[index] : nullptr;
}

bool DataRecord::SetField(DWORD index, const DataBlob& blob)
{
    if (index >= m_fieldCount) {
        return false;
    }
    m_fields[index] = blob;
    return m_fields[index].GetLength() == blob.GetLength();
}

void DataRecord::CopyFields(const DataRecord& other)
{
    if (other.m_fieldCount == 0) {
        return;
    }
    m_fields = new (std::nothrow) DataBlob[other.m_fieldCount];
    if (m_fields == nullptr) {
        return;
    }
    m_fieldCount = other.m_fieldCount;
    for (DWORD i = 0; i < m_fieldCount; ++i) {
        m_fields[i] = other.m_fields[i];
    }
}
