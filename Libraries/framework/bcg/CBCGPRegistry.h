#pragma once
// The kit's registry object: one key of the per-user hive, opened for
// reading or created for writing, with the typed values the kit stores.
// Reads answer FALSE when the value is absent or of another type or size,
// so a damaged entry reads as a missing one.
#include "framework/afx/CString.h"
#include "platform/registry/Registry.h"

#include <vector>

class CBCGPRegistry {
public:
    explicit CBCGPRegistry(BOOL readOnly) : m_bReadOnly(readOnly) {}
    ~CBCGPRegistry() { Close(); }
    CBCGPRegistry(const CBCGPRegistry&) = delete;
    CBCGPRegistry& operator=(const CBCGPRegistry&) = delete;

    // Read-only: opens an existing key; otherwise creates it as needed.
    BOOL Open(LPCWSTR path);
    BOOL CreateKey(LPCWSTR path) { return Open(path); }
    void Close();

    BOOL Read(LPCWSTR name, int& value) const;
    BOOL Read(LPCWSTR name, RECT& value) const;
    // A binary value of at most `limit` bytes.
    BOOL Read(LPCWSTR name, std::vector<BYTE>& value, DWORD limit = 65536) const;
    BOOL Write(LPCWSTR name, const BYTE* data, DWORD size);
    BOOL Write(LPCWSTR name, int value);
    BOOL Write(LPCWSTR name, const RECT& value);
    // Removes the key and everything below it from the per-user hive.
    static BOOL DeleteTree(LPCWSTR path);

private:
    BOOL m_bReadOnly;
    HKEY m_hKey = nullptr;
};
