#pragma once
// A process-wide object made on first use. The first caller creates it under
// the holder's lock; every later caller gets the published pointer with one
// atomic read and never waits. Creation never happens twice, and no caller
// ever sees a half-made object.
#include <atomic>
#include <mutex>
#include <utility>

template <class T>
class OnceOnly {
public:
    OnceOnly() = default;
    OnceOnly(const OnceOnly&) = delete;
    OnceOnly& operator=(const OnceOnly&) = delete;
    ~OnceOnly() { delete m_value.load(std::memory_order_acquire); }

    // The object, made by `create()` (which returns a new T, or null when it
    // cannot be made) when there is none yet.
    template <class Create>
    T* Get(Create&& create)
    {
        T* value = m_value.load(std::memory_order_acquire);
        if (value != nullptr) {
            return value;
        }
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        value = m_value.load(std::memory_order_relaxed);
        if (value == nullptr) {
            value = std::forward<Create>(create)();
            m_value.store(value, std::memory_order_release);
        }
        return value;
    }

    // The object when it exists, else null; never creates it.
    T* Peek() const { return m_value.load(std::memory_order_acquire); }

    // Hands the object to the caller and forgets it, so that the next Get makes
    // a new one. Only for shut-down, when no other thread uses the object.
    T* Take()
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return m_value.exchange(nullptr, std::memory_order_acq_rel);
    }

    // The holder's lock, for callers that change fields of the object. Like a
    // critical section it may be entered again by the thread that holds it.
    std::recursive_mutex& Lock() { return m_lock; }

private:
    std::recursive_mutex m_lock;
    std::atomic<T*> m_value{nullptr};
};
