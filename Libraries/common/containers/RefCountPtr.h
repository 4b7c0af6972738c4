#pragma once
// A counted pointer that owns a heap object. Every non-empty pointer holds one
// count of a shared CRefCountRep; the count changes atomically, so pointers may
// be copied and released on any thread (the object itself has no lock). The
// pointer that drops the count to 0 deletes the object and frees the rep.
#include "common/containers/CRefCountRep.h"

#include <new>
#include <utility>

template <class T, class Rep = CRefCountRep<T>>
class RefCountPtr {
public:
    RefCountPtr() noexcept = default;

    // Takes ownership of the object; a null object gives an empty pointer.
    explicit RefCountPtr(T* object) { Attach(object); }

    RefCountPtr(const RefCountPtr& other) noexcept : m_rep(other.m_rep) { AddRef(); }
    RefCountPtr(RefCountPtr&& other) noexcept : m_rep(std::exchange(other.m_rep, nullptr)) {}

    // Both assignments take the source's count before letting go of the
    // current object: the source may live inside that object ("p = p->next"),
    // and letting go may delete it.
    RefCountPtr& operator=(const RefCountPtr& other) noexcept
    {
        if (m_rep != other.m_rep) {
            Rep* taken = other.m_rep;
            if (taken != nullptr) {
                taken->count.fetch_add(1, std::memory_order_relaxed);
            }
            Release();
            m_rep = taken;
        }
        return *this;
    }
    RefCountPtr& operator=(RefCountPtr&& other) noexcept
    {
        if (this != &other) {
            Rep* taken = std::exchange(other.m_rep, nullptr);
            Release();
            m_rep = taken;
        }
        return *this;
    }

    // Lets go of the current object and takes ownership of the given one.
    RefCountPtr& operator=(T* object)
    {
        Reset(object);
        return *this;
    }

    ~RefCountPtr() { Release(); }

    // Lets go of the current object, then owns the given one (which must not be
    // the object this pointer already holds).
    void Reset(T* object = nullptr)
    {
        Release();
        Attach(object);
    }

    // Gives back this pointer's count; the last one deletes the object.
    void Release() noexcept
    {
        Rep* rep = std::exchange(m_rep, nullptr);
        if (rep != nullptr && rep->count.fetch_sub(1, std::memory_order_acq_rel) - 1 <= 0) {
            rep->DestroyObject();
            delete rep;
        }
    }

    bool IsNull() const noexcept { return m_rep == nullptr; }
    explicit operator bool() const noexcept { return m_rep != nullptr; }

    T* Get() const noexcept { return m_rep != nullptr ? m_rep->object : nullptr; }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }

    // Two pointers are equal exactly when they share the same rep.
    friend bool operator==(const RefCountPtr& a, const RefCountPtr& b) noexcept
    {
        return a.m_rep == b.m_rep;
    }

private:
    void Attach(T* object)
    {
        if (object == nullptr) {
            return;
        }
        m_rep = new (std::nothrow) Rep(object);
        if (m_rep == nullptr) {
            // Without a rep nothing could ever free the object.
            delete object;
            return;
        }
        m_rep->count.fetch_add(1, std::memory_order_relaxed);
    }

    void AddRef() noexcept
    {
        if (m_rep != nullptr) {
            m_rep->count.fetch_add(1, std::memory_order_relaxed);
        }
    }

    Rep* m_rep = nullptr;
};
