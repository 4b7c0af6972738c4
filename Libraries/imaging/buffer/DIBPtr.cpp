#include "imaging/buffer/DIBPtr.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"

#include <memory>
#include <mutex>

namespace {

// Every reference change runs under the factory's lock while a factory
// exists, and holds a reference to the factory for as long.
class FactoryGuard {
public:
    FactoryGuard() : factory_(CDIBFactory::GetInstance())
    {
        if (factory_)
            lock_ = std::unique_lock<std::recursive_mutex>(factory_->Lock());
    }
    CDIBFactory* Factory() const { return factory_.get(); }

private:
    std::shared_ptr<CDIBFactory> factory_;  // declared first: outlives the lock
    std::unique_lock<std::recursive_mutex> lock_;
};

} // namespace

CDIBPtr::CDIBPtr(CDIB* dib) { Reset(dib); }

CDIBPtr::CDIBPtr(const CDIBPtr& other) { Assign(other); }

CDIBPtr& CDIBPtr::operator=(const CDIBPtr& other)
{
    Assign(other);
    return *this;
}

CDIBPtr& CDIBPtr::operator=(CDIBPtr&& other) noexcept
{
    if (this != &other) {
        Release();
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

CDIBPtr::~CDIBPtr() { Release(); }

void CDIBPtr::Assign(const CDIBPtr& other)
{
    if (block_ == other.block_)
        return;
    FactoryGuard guard;
    // Counted before letting go of ours: `other` may live inside the buffer
    // that our release frees (a parent handle, say).
    Block* incoming = other.block_;
    if (incoming)
        incoming->count.fetch_add(1);
    Release();
    block_ = incoming;
}

void CDIBPtr::Reset(CDIB* dib)
{
    FactoryGuard guard;
    Release();
    if (dib) {
        block_ = new Block;
        block_->dib = dib;
        block_->count.store(1);
    }
}

void CDIBPtr::AddRef()
{
    if (!block_)
        return;
    FactoryGuard guard;
    block_->count.fetch_add(1);
}

void CDIBPtr::Release()
{
    Block* block = block_;
    if (!block)
        return;
    block_ = nullptr;
    FactoryGuard guard;
    const int left = block->count.fetch_sub(1) - 1;
    if (left == 1 && guard.Factory()) {
        // Only the registry may still hold it: let the registry go as well.
        guard.Factory()->ReleaseUnused(block->dib->GetRegistryKey(), block->dib);
    } else if (left == 0) {
        delete block->dib;
        delete block;
    }
}
