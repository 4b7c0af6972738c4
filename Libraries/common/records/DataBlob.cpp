#include "common/records/DataBlob.h"

#include <cstring>
#include <new>

DataBlob::DataBlob(const void* bytes, DWORD length)
{
    if (Resize(length) && bytes != nullptr && length > 0) {
        std::memcpy(m_bytes, bytes, length);
    }
}

DataBlob::DataBlob(const DataBlob& other) : DataBlob(other.m_bytes, other.m_length) {}

DataBlob& DataBlob::operator=(const DataBlob& other)
{
    if (&other == this) {
        return *this;
    }
    if (Resize(other.m_length) && other.m_length > 0) {
        std::memcpy(m_bytes, other.m_bytes, other.m_length);
    }
    return *this;
}

DataBlob::~DataBlob()
{
    Free();
}

bool DataBlob::Equals(const DataBlob& other) const
{
    if (m_length != other.m_length) {
        return false;
    }
    if (m_bytes == nullptr || other.m_bytes == nullptr) {
        return true;
    }
    return std::memcmp(m_bytes, other.m_bytes, m_length) == 0;
}

bool DataBlob::Resize(DWORD length)
{
    if (length == m_length) {
        return true;
    }
    Free();
    if (length == 0) {
        return true;
    }
    m_bytes = new (std::nothrow) BYTE[length]();
    if (m_bytes == nullptr) {
        return false;
    }
    m_length = length;
    return true;
}

void DataBlob::Free()
{
    delete[] m_bytes;
    m_bytes = nullptr;
    m_length = 0;
}

namespace {

template <class Number>
DataBlob FromNumber(Number value)
{
    BYTE bytes[sizeof(Number)];
    for (size_t i = 0; i < sizeof(Number); ++i) {
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
    }
    return DataBlob(bytes, sizeof(Number));
}

template <class Number>
Number ToNumber(const BYTE* bytes, DWORD length)
{
    if (bytes == nullptr || length != sizeof(Number)) {
        return 0;
    }
    Number value = 0;
    for (size_t i = 0; i < sizeof(Number); ++i) {
        value |= static_cast<Number>(bytes[i]) << (8 * i);
    }
    return value;
}

}  // namespace

DataBlob DataBlob::FromUInt32(DWORD value)
{
    return FromNumber(value);
}

DataBlob DataBlob::FromUInt64(ULONGLONG value)
{
    return FromNumber(value);
}

DataBlob DataBlob::FromPointer(const void* pointer)
{
    return FromNumber(static_cast<ULONGLONG>(reinterpret_cast<UINT_PTR>(pointer)));
}

DWORD DataBlob::ToUInt32() const
{
    return ToNumber<DWORD>(m_bytes, m_length);
}

ULONGLONG DataBlob::ToUInt64() const
{
    return ToNumber<ULONGLONG>(m_bytes, m_length);
}

void* DataBlob::ToPointer() const
{
    return reinterpret_cast<void*>(static_cast<UINT_PTR>(ToUInt64()));
}
