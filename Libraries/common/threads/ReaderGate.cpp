#include "common/threads/ReaderGate.h"

void ReaderGate::Open()
{
    readerCount = 0;
    countLock.Unlock();
    writeLock.Unlock();
}

void ReaderGate::Close()
{
    countLock.Close();
    writeLock.Close();
}

void ReaderGate::EnterReader()
{
    countLock.Lock();
    if (readerCount > 0) {
        ++readerCount;
        countLock.Unlock();
        return;
    }
    // The first reader counts itself only once it holds the write lock for
    // the group: counting it earlier would let a second reader walk in while
    // a writer is still inside.
    countLock.Unlock();
    writeLock.Lock();
    countLock.Lock();
    ++readerCount;
    countLock.Unlock();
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
