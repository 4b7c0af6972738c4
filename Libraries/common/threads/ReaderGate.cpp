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

bool ReaderGate::EnterReader()
{
    bool joined = false;
    if (!JoinGroup(joined))
        return false;
    if (joined)
        return true;
    // The first reader counts itself only once it holds the write lock for
    // the group: counting it earlier would let a second reader walk in while
    // a writer is still inside. A wait that fails gives back what was taken.
    if (!firstReaderLock.Lock())
        return false;
    if (!JoinGroup(joined) || joined) {
        firstReaderLock.Unlock();
        return joined;
    }
    if (!writeLock.Lock()) {
        firstReaderLock.Unlock();
        return false;
    }
    if (!countLock.Lock()) {
        writeLock.Unlock();
        firstReaderLock.Unlock();
        return false;
    }
    ++readerCount;
    countLock.Unlock();
    firstReaderLock.Unlock();
    return true;
}

// Joins when a group of readers is inside (and so holds the write lock).
// False when the count lock could not be had.
bool ReaderGate::JoinGroup(bool& joined)
{
    joined = false;
    if (!countLock.Lock())
        return false;
    joined = readerCount > 0;
    if (joined)
        ++readerCount;
    countLock.Unlock();
    return true;
}

// Leaving never fails: a reader or writer that is inside must let go even
// when its waits fail (it was terminated), or the gate stays shut for good.
void ReaderGate::LeaveReader()
{
    countLock.Lock();
    --readerCount;
    if (readerCount == 0)
        writeLock.Unlock();
    countLock.Unlock();
}

bool ReaderGate::EnterWriter()
{
    if (!writeLock.Lock())
        return false;
    if (!countLock.Lock()) {
        writeLock.Unlock();
        return false;
    }
    return true;
}

void ReaderGate::LeaveWriter()
{
    countLock.Unlock();
    writeLock.Unlock();
}
