#pragma once
// The counted handle through which every subsystem holds an image buffer.
// An empty handle means "no image". Reference changes are made under the
// factory's one lock (when a factory exists) and atomically, so `Get` and the
// test for emptiness need no lock. When the last user handle goes, the
// factory's registry lets go of the buffer too and it is freed.
#include <atomic>

class CDIB;

class CDIBPtr {
public:
    CDIBPtr() = default;
    // Takes the buffer over (null gives an empty handle).
    explicit CDIBPtr(CDIB* dib);
    CDIBPtr(const CDIBPtr& other);
    CDIBPtr(CDIBPtr&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    CDIBPtr& operator=(const CDIBPtr& other);
    CDIBPtr& operator=(CDIBPtr&& other) noexcept;
    ~CDIBPtr();

    // Shares the other handle's buffer; nothing when both already do.
    void Assign(const CDIBPtr& other);
    // Lets go of the current buffer and takes `dib` over in a new block.
    void Reset(CDIB* dib = nullptr);
    // Drops this handle's reference and empties it.
    void Release();
    // One more reference to the buffer (paired with a later Release of a
    // handle sharing the block); used where a reference crosses a C API.
    void AddRef();

    CDIB* Get() const { return block_ ? block_->dib : nullptr; }
    CDIB* operator->() const { return Get(); }
    CDIB& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const CDIBPtr& other) const { return block_ == other.block_; }
    // References to the buffer, for tests and reports.
    int UseCount() const { return block_ ? block_->count.load() : 0; }

private:
    struct Block {
        CDIB* dib = nullptr;
        std::atomic<int> count{0};
    };
    Block* block_ = nullptr;
};
