#include "common/threads/ReaderGate.h"

void ReaderGate::Open()
{
    readerCount = 0;
    countLock.Unlock();
    writeLock.Unlock();
    firstReaderLock.Unlock();
}

void ReaderGate::Close()
{
    countLock.Close();
    writeLock.Close();
    firstReaderLock.Close();
}

void ReaderGate::EnterReader()
{
    if (JoinGroup())
        return;
    // The first reader counts itself only once it holds the write lock for
    // the group: counting it earlier would let a second reader walk in while
    // a writer is still inside.
    firstReaderLock.Lock();
    if (JoinGroup()) {
        firstReaderLock.Unlock();
        return;
    }
    writeLock.Lock();
    countLock.Lock();
    ++readerCount;
    countLock.Unlock();
    firstReaderLock.Unlock();
}

// Enters when a group of readers is inside (and so holds the write lock).
bool ReaderGate::JoinGroup()
{
    countLock.Lock();
    const bool joined = readerCount > 0;
    if (joined)
        ++readerCount;
    countLock.Unlock();
    return joined;
}

void ReaderGate::LeaveReader()
{
    countLock.Lock();
    --readerCount;
    if (readerCount == 0)
        writeLock.Unlock();
    countLock.Unlock();
}

void ReaderGate::EnterWriter()
{
    writeLock.Lock();
    countLock.Lock();
}

void ReaderGate::LeaveWriter()
{
    countLock.Unlock();
    writeLock.Unlock();
}
