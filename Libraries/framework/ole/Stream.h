#pragma once
// Byte streams as image decoders and encoders take them: a stream over a
// global-memory block (CreateStreamOnHGlobal), reference counted.
#include "framework/ole/OleInterfaces.h"
#include "framework/win/ComTypes.h"

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

inline constexpr IID IID_IStream{0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct IStream : IUnknown {
    // Reads up to `count` bytes; fewer at the end of the stream (S_FALSE).
    virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;
    virtual HRESULT Write(const void* buffer, ULONG count, ULONG* written) = 0;
    // A position before the start is refused; one past the end is allowed.
    virtual HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* position) = 0;
    virtual HRESULT SetSize(ULONGLONG size) = 0;
    // The stream's length in bytes (the one field of STATSTG callers read).
    virtual HRESULT GetSize(ULONGLONG* size) = 0;

protected:
    ~IStream() = default;
};

// A stream over `memory` (null: a new block that grows as it is written).
// With `deleteOnRelease` the block is freed with the stream's last release.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream);
// The block under a stream made by CreateStreamOnHGlobal.
HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* memory);
