#include "framework/ole/Stream.h"

#include "globalmem/GlobalMemory.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace {

// The stream's length is its own (SetSize, writes); the block is at least as
// large and grows when a write goes past it.
class HGlobalStream final : public IStream {
public:
    HGlobalStream(HGLOBAL memory, bool owns, ULONGLONG size) : memory_(memory), owns_(owns), size_(size) {}

    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IStream)) {
            *object = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override
    {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT Read(void* buffer, ULONG count, ULONG* read) override
    {
        if (read)
            *read = 0;
        if (!buffer && count)
            return E_POINTER;
        const ULONGLONG available = position_ < size_ ? size_ - position_ : 0;
        const ULONG n = static_cast<ULONG>(std::min<ULONGLONG>(count, available));
        if (n) {
            auto* bytes = static_cast<const BYTE*>(GlobalLock(memory_));
            if (!bytes)
                return STG_E_READFAULT;
            std::memcpy(buffer, bytes + position_, n);
            GlobalUnlock(memory_);
        }
        position_ += n;
        if (read)
            *read = n;
        return n == count ? S_OK : S_FALSE;
    }

    HRESULT Write(const void* buffer, ULONG count, ULONG* written) override
    {
        if (written)
            *written = 0;
        if (!buffer && count)
            return E_POINTER;
        const ULONGLONG end = position_ + count;
        if (end > size_ && SetSize(end) != S_OK)
            return E_OUTOFMEMORY;
        if (count) {
            auto* bytes = static_cast<BYTE*>(GlobalLock(memory_));
            if (!bytes)
                return E_FAIL;
            std::memcpy(bytes + position_, buffer, count);
            GlobalUnlock(memory_);
        }
        position_ = end;
        if (written)
            *written = count;
        return S_OK;
    }

    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* position) override
    {
        LONGLONG base = 0;
        if (origin == STREAM_SEEK_CUR)
            base = static_cast<LONGLONG>(position_);
        else if (origin == STREAM_SEEK_END)
            base = static_cast<LONGLONG>(size_);
        else if (origin != STREAM_SEEK_SET)
            return STG_E_INVALIDFUNCTION;
        LONGLONG target = 0;
        if (__builtin_add_overflow(base, move, &target) || target < 0)
            return STG_E_INVALIDFUNCTION;
        position_ = static_cast<ULONGLONG>(target);
        if (position)
            *position = position_;
        return S_OK;
    }

    HRESULT SetSize(ULONGLONG size) override
    {
        if (size > std::numeric_limits<SIZE_T>::max() / 2)
            return E_OUTOFMEMORY;
        if (size > GlobalSize(memory_)) {
            HGLOBAL grown = GlobalReAlloc(memory_, static_cast<SIZE_T>(size), GMEM_MOVEABLE);
            if (!grown)
                return E_OUTOFMEMORY;
            memory_ = grown;
        }
        size_ = size;
        return S_OK;
    }

    HRESULT GetSize(ULONGLONG* size) override
    {
        if (!size)
            return E_POINTER;
        *size = size_;
        return S_OK;
    }

    HGLOBAL Memory() const { return memory_; }

private:
    ~HGlobalStream()
    {
        if (owns_)
            GlobalFree(memory_);
    }

    std::atomic<ULONG> references_{1};
    HGLOBAL memory_;
    bool owns_;
    ULONGLONG size_;
    ULONGLONG position_ = 0;
};

} // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream)
{
    if (!stream)
        return E_INVALIDARG;
    *stream = nullptr;
    bool owns = deleteOnRelease != FALSE;
    ULONGLONG size = 0;
    if (!memory) {
        memory = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!memory)
            return E_OUTOFMEMORY;
        owns = true;
    } else {
        if (GlobalFlags(memory) & GMEM_INVALID_HANDLE)
            return E_INVALIDARG;
        size = GlobalSize(memory);
    }
    *stream = new HGlobalStream(memory, owns, size);
    return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* memory)
{
    auto* own = dynamic_cast<HGlobalStream*>(stream);
    if (!own || !memory)
        return E_INVALIDARG;
    *memory = own->Memory();
    return S_OK;
}
