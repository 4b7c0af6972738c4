#pragma once
// The shared block of a RefCountPtr: the owned object and the number of
// pointers that share it.
#include "platform/WinTypes.h"

#include <atomic>

template <class T>
struct CRefCountRep {
    explicit CRefCountRep(T* owned) : object(owned) {}
    CRefCountRep(const CRefCountRep&) = delete;
    CRefCountRep& operator=(const CRefCountRep&) = delete;

    // Deletes the object, through its virtual destructor when it has one.
    void DestroyObject()
    {
        delete object;
        object = nullptr;
    }

    T* object;
    std::atomic<LONG> count{0};
};
