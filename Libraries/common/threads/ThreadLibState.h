#pragma once
// The thread library's process-wide state and the table operations that the
// public functions share. Internal to the threads folder.
#include "common/threads/CSemaphoreLock.h"
#include "common/threads/PtrList.h"
#include "common/threads/ReaderGate.h"
#include "common/threads/ThreadRecord.h"
#include "platform/WinTypes.h"

#include <mutex>

struct ThreadLibState {
    DWORD bucketCount = 0;
    PtrList* buckets = nullptr;
    LONG registeredCount = 0;
    ThreadRecord* initialRecord = nullptr;
    LANGID languageId = 0;
    LONG shuttingDown = 0;
    ReaderGate gate;
    CSemaphoreLock libraryLock;
    CSemaphoreLock shutdownLock;

    // Records of threads terminated after they were let go but before their
    // entry procedure began: the procedure may still begin (and then frees
    // the record) or never will. Guarded by its own mutex, not the library
    // lock, which a terminated thread can no longer take.
    std::mutex abandonedMutex;
    PtrList abandoned;
};

namespace ThreadLibInternal {

// Never destroyed: detached threads may still use it while the process's
// statics are being torn down.
ThreadLibState& State();

DWORD BucketOf(DWORD id, DWORD bucketCount);

// Callers hold the library lock.
ThreadRecord* FindThread(DWORD id);
INT RegisterThread(ThreadRecord* record);
INT UnregisterThread(ThreadRecord* record);
void WakeWaiters(PtrList& queue);

// A fresh record with its wake lock; null when it cannot be completed.
ThreadRecord* NewRecord();
// Under the library lock: takes the record out of the table and out of the
// queue of the thread it waits on, closes its handle, marks it ended and
// wakes every thread queued on it.
void Retire(ThreadRecord* record);
// Drops one owner's share; the last one frees the record.
void ReleaseRecord(ThreadRecord* record);
// Called by the entry procedure first: false when the thread was terminated
// before it began, in which case the record is already dealt with.
bool EnterEntryProcedure(ThreadRecord* record);
// Called by TerminateThread for a record the entry procedure has not
// claimed: its share is parked until the procedure begins, if ever.
void AbandonEntryProcedure(ThreadRecord* record);

// Take the library lock; false when it cannot be had (the library is closed
// for good, or the calling thread was terminated and may not wait any more).
bool LockLibrary();
void UnlockLibrary();

}  // namespace ThreadLibInternal
