#pragma once
// Global memory blocks, the form in which decoded pages and clipboard data
// cross module boundaries. The functions live in the shared library
// zvk_globalmem, so that a block allocated by a plug-in module can be locked
// and freed by the host and the other way round.
//
// Every handle is checked against the table of live blocks and the block's
// header before it is used: a bad, stale or double-freed handle is refused
// with Windows' failure value and ERROR_INVALID_HANDLE, never followed.
#include "platform/WinTypes.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;

// A fixed block's handle is the pointer to its memory; a moveable block's
// handle is an opaque value that GlobalLock turns into a pointer. Zero-byte
// blocks are allowed. Null on failure (ERROR_NOT_ENOUGH_MEMORY,
// ERROR_INVALID_PARAMETER for unknown flags).
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Null for a bad handle. Counts the locks of a moveable block.
LPVOID GlobalLock(HGLOBAL memory);
// TRUE while the block stays locked; FALSE with last error 0 when the lock
// count reaches 0, with ERROR_NOT_LOCKED when it was not locked.
BOOL GlobalUnlock(HGLOBAL memory);
// Null on success; the handle itself when it was refused.
HGLOBAL GlobalFree(HGLOBAL memory);
// The size asked for; 0 for a bad handle.
SIZE_T GlobalSize(HGLOBAL memory);
// A moveable block keeps its handle; a fixed block moves only with
// GMEM_MOVEABLE in flags. GMEM_ZEROINIT clears the bytes added. Null on
// failure (the old block is unchanged).
HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags);
// The handle of the block whose memory starts at the pointer; null if none.
HGLOBAL GlobalHandle(LPCVOID memory);
// The lock count in the low byte; GMEM_INVALID_HANDLE for a bad handle.
UINT GlobalFlags(HGLOBAL memory);
