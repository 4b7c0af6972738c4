#pragma once
#include "common/threads/CSemaphoreLock.h"
#include "platform/WinTypes.h"

// Shared/exclusive access that prefers readers: the first reader in takes the
// write lock for all readers and the last reader out gives it back, so a
// writer waits until no reader is inside. The owner embeds one gate per
// protected object; both locks start closed and the owner calls Open once
// the object is ready, and Close when it is destroyed.
//
// Lock order: writers take the write lock before the count lock; a reader
// never holds the count lock while it waits for the write lock, and the
// first-reader lock is taken only with no other lock held, so the gate
// cannot deadlock.
struct ReaderGate {
    LONG readerCount = 0;
    CSemaphoreLock countLock;
    CSemaphoreLock writeLock;
    // Lets one would-be first reader at a time wait for the write lock, so
    // that the others join the group it forms instead of waiting it out.
    CSemaphoreLock firstReaderLock;

    void Open();
    void Close();

    // False when the gate could not be entered (the calling thread was
    // terminated, or the gate is closed); the caller must not go in then,
    // nor leave.
    bool EnterReader();
    void LeaveReader();
    bool EnterWriter();
    void LeaveWriter();

private:
    bool JoinGroup(bool& joined);
};
