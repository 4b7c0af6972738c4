#pragma once
// A process-wide slot for one shared object. Its owner fills it (once, or by
// setting it), readers take counted references, and releasing empties the
// slot; the object dies with its last reference. Safe from any thread.
#include <memory>
#include <mutex>
#include <utility>

template <typename T>
class SharedSingletonHolder
{
public:
    // Fills an empty holder with what `make` returns (a std::shared_ptr<T>);
    // a holder that is already filled stays as it is and `make` is not called.
    // True when the holder holds an object afterwards.
    template <typename Factory>
    bool Create(Factory&& make)
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!object_)
            object_ = std::forward<Factory>(make)();
        return object_ != nullptr;
    }

    // Replaces what the holder holds (null empties it).
    void Set(std::shared_ptr<T> object)
    {
        std::shared_ptr<T> previous;
        {
            std::lock_guard<std::mutex> guard(lock_);
            previous = std::exchange(object_, std::move(object));
        }
        // `previous` is dropped outside the lock: its destructor may be long.
    }

    // A new counted reference, or null when the holder is empty.
    std::shared_ptr<T> Get() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return object_;
    }

    // Drops the holder's reference and empties it; nothing when empty.
    void Release() { Set(nullptr); }

private:
    mutable std::mutex lock_;
    std::shared_ptr<T> object_;
};
