#pragma once
// Byte-range locks on the ".dbf" file as open-file-description locks: they
// belong to the descriptor's open file description, so two contexts of one
// process conflict like two processes do, closing another descriptor of the
// same file never drops them, and the kernel drops them when a process dies.
// (Classic record locks belong to the process and vanish at any close.)
//
// Every lock lies far beyond any data offset, in this layout:
//   base - 1   move lock: a pack in place holds it exclusively from the first
//              record it moves until the index that matches them is saved; a
//              read that goes from a tag entry to its record holds it shared,
//              so that it reads the index and the records from the same side
//              of a pack;
//   base + 0   sharing: read lock while open shared, write lock while open
//              exclusively, so each kind of open refuses the other;
//   base + 1   append lock: appends, memo block allocation, header changes and
//              the write-in-progress mark happen while it is held;
//   base + 2.. table lock (to the end of the range); an appender holds a read
//              lock on base + 2 so that appends wait for another's table lock;
//   base + 16 + n  record lock of record n.
#include <sys/types.h>

#include <cstdint>

namespace tableengine {

constexpr off_t kLockBase = off_t{1} << 62;
constexpr off_t kMoveLock = kLockBase - 1;
constexpr off_t kShareLock = kLockBase;
constexpr off_t kAppendLock = kLockBase + 1;
constexpr off_t kTableLock = kLockBase + 2;
constexpr off_t kRecordLockBase = kLockBase + 16;

enum class LockResult { Taken, Busy, Failed };

// One attempt; length 0 reaches to the end of every offset.
LockResult TryLock(int fd, bool exclusive, off_t start, off_t length);
// Waits until the lock is free; only for locks whose holders never wait.
LockResult WaitLock(int fd, bool exclusive, off_t start, off_t length);
void ReleaseLock(int fd, off_t start, off_t length);
// Whether anybody else holds a lock that a write lock of the range would
// meet; asks without taking anything, so it works on read-only descriptors.
bool IsLockedByOthers(int fd, off_t start, off_t length);

inline off_t RecordLockOffset(std::uint32_t record) { return kRecordLockBase + static_cast<off_t>(record); }

}  // namespace tableengine
