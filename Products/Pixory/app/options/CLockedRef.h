#pragma once
// A shared holder of an object together with a lock of its own.
//
// Every copy of a holder points at one block {object, reference count, lock}.
// The count governs only the block: when the last holder lets go, the lock
// is deleted and the block freed, but the object is never deleted here; its
// owner (for option groups, the COptions store) deletes it.
//
// The object is reached through a guard, which takes the block's lock on the
// first Get and leaves it when it ends. The lock is re-entrant for the thread
// that holds it and exclusive between threads.
#include "platform/CriticalSection.h"
#include "platform/WinTypes.h"

#include <atomic>

struct CLockedRefBlock {
    void* object = nullptr;
    std::atomic<LONG> count{0};
    CRITICAL_SECTION lock;
};

// The untyped holder: what a store keeps per shared object.
class CLockedRefBase {
public:
    CLockedRefBase() = default;
    // A copy shares the block and adds one reference.
    CLockedRefBase(const CLockedRefBase& other);
    CLockedRefBase& operator=(const CLockedRefBase& other);
    ~CLockedRefBase();

    // Drops this holder's reference (freeing the block with the last one) and
    // empties the holder. Returns the references left, 0 for an empty holder.
    LONG Release();

    bool IsEmpty() const { return m_block == nullptr; }
    // The block's reference count; 0 for an empty holder.
    LONG GetRefCount() const;

protected:
    // Releases the current block; a non-null object gets a new block with a
    // count of one.
    void ResetObject(void* object);
    void* Object() const { return m_block ? m_block->object : nullptr; }

private:
    friend class CLockedRefGuardBase;
    void AddRef();

    CLockedRefBlock* m_block = nullptr;
};

// The untyped guard: the lock is entered on the first access only.
class CLockedRefGuardBase {
public:
    // Made unlocked over the holder's block; takes no reference, so the
    // holder must outlive the guard.
    explicit CLockedRefGuardBase(const CLockedRefBase& holder);
    ~CLockedRefGuardBase() { Unlock(); }
    CLockedRefGuardBase(const CLockedRefGuardBase&) = delete;
    CLockedRefGuardBase& operator=(const CLockedRefGuardBase&) = delete;

    // Leaves the lock when this guard holds it.
    void Unlock();
    bool IsLocked() const { return m_locked; }

protected:
    // Enters the lock when not yet held and returns the object; null (and no
    // lock taken) over an empty holder.
    void* GetObject();

private:
    CLockedRefBlock* m_block;
    bool m_locked = false;
};

template <class T>
class CLockedRefGuard : public CLockedRefGuardBase {
public:
    explicit CLockedRefGuard(const CLockedRefBase& holder) : CLockedRefGuardBase(holder) {}

    T* Get() { return static_cast<T*>(GetObject()); }
    T* operator->() { return Get(); }
};

template <class T>
class CLockedRef : public CLockedRefBase {
public:
    CLockedRef() = default;
    explicit CLockedRef(T* object) { Reset(object); }

    // Shares a holder that is known to hold a T (as the store's own untyped
    // holders do); one more reference.
    static CLockedRef Share(const CLockedRefBase& holder)
    {
        CLockedRef copy;
        static_cast<CLockedRefBase&>(copy) = holder;
        return copy;
    }

    void Reset(T* object) { ResetObject(object); }
    CLockedRefGuard<T> GetGuard() const { return CLockedRefGuard<T>(*this); }

    // The object without taking the lock: for identity checks only.
    T* Peek() const { return static_cast<T*>(Object()); }
};
