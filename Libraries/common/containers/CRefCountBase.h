#pragma once
// The base of objects handed across the component boundary that free
// themselves: a new object holds one reference, and the last Release
// deletes it through its virtual destructor.
#include <atomic>
#include <cstdint>

class CRefCountBase {
public:
    CRefCountBase() = default;
    CRefCountBase(const CRefCountBase&) = delete;
    CRefCountBase& operator=(const CRefCountBase&) = delete;

    std::int32_t AddReference() { return refCount_.fetch_add(1, std::memory_order_relaxed) + 1; }
    // The count left; the object is gone when it is 0.
    std::int32_t DropReference()
    {
        const std::int32_t left = refCount_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }
    std::int32_t GetReferenceCount() const { return refCount_.load(std::memory_order_relaxed); }

protected:
    virtual ~CRefCountBase() = default;

private:
    std::atomic<std::int32_t> refCount_{1};
};
