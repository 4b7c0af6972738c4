#pragma once
// One byte field of a DataRecord: an owned, deep-copied run of bytes.
// Numbers are stored as their raw little-endian bytes (4 for a 32-bit value,
// 8 for a 64-bit value or a pointer).
#include "platform/WinTypes.h"

class DataBlob {
public:
    DataBlob() = default;
    // A copy of `length` bytes; a null source gives zero-filled bytes.
    DataBlob(const void* bytes, DWORD length);
    DataBlob(const DataBlob& other);
    DataBlob& operator=(const DataBlob& other);
    ~DataBlob();

    // Equal lengths and, when both hold bytes, equal bytes; two empty blobs
    // are equal.
    bool Equals(const DataBlob& other) const;

    // Nothing when the length is unchanged; otherwise a zero-filled array of
    // the new length. false (and empty) when it cannot be allocated.
    bool Resize(DWORD length);

    DWORD GetLength() const { return m_length; }
    const BYTE* GetBytes() const { return m_bytes; }
    BYTE* GetBytes() { return m_bytes; }

    // Helpers for the raw little-endian number forms.
    static DataBlob FromUInt32(DWORD value);
    static DataBlob FromUInt64(ULONGLONG value);
    static DataBlob FromPointer(const void* pointer);
    // The value stored by the matching helper; 0 when the length differs.
    DWORD ToUInt32() const;
    ULONGLONG ToUInt64() const;
    void* ToPointer() const;

private:
    void Free();

    DWORD m_length = 0;
    BYTE* m_bytes = nullptr;
};
