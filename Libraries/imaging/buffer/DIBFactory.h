#pragma once
// The single maker of image buffers. It keeps a registry of the buffers it
// made, keyed by the address of their pixel memory, so that a request over
// memory a buffer already holds gives that buffer (or a view of it) instead
// of a second owner; it drops a buffer when only the registry still holds
// it; it notes allocation failures in a flag that callers clear before and
// test after an operation.
//
// One recursive lock guards the registry and every reference change of
// every CDIBPtr in the program. Every entry point returns an empty handle on
// failure and throws nothing. Pixel memory of a new buffer is not cleared:
// callers write every pixel or clear it themselves.
#include "imaging/buffer/DIB.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class BinaryInputArchive;

class CDIBFactory {
public:
    CDIBFactory() = default;
    CDIBFactory(const CDIBFactory&) = delete;
    CDIBFactory& operator=(const CDIBFactory&) = delete;
    ~CDIBFactory();

    // A counted reference to the program's factory; null when there is none.
    static std::shared_ptr<CDIBFactory> GetInstance();

    // A new buffer; with `pixels` (from the matching allocator, taken over)
    // the registered buffer over that memory when one has the same geometry,
    // else a view of the first buffer listed there, else a buffer adopting it.
    CDIBPtr GetDIB(LONG width, LONG height, int bitCount, int colorCount, const RGBQUAD* colorTable, BYTE* pixels,
                   bool grey16, DWORD flags);
    // A registered view of the parent's memory from `offset` on; used to hand
    // disjoint row bands of one image to worker threads.
    CDIBPtr CreateView(LONG width, LONG height, int bitCount, int colorCount, const RGBQUAD* colorTable, bool grey16,
                       const CDIBPtr& parent, SIZE_T offset);
    // An 8-bit buffer with the identity grey palette.
    CDIBPtr CreateGrey8(LONG width, LONG height, BYTE* pixels);
    // A buffer over a header and pixel block (both from the array allocator,
    // taken over), or the registered buffer over that memory.
    CDIBPtr CreateFromHeaderAndBits(BYTE* header, BYTE* pixels);
    // An independent copy with positive width and height.
    CDIBPtr CopyDIB(const CDIBPtr& source);
    // Lists a buffer just made; gives back the listed buffer instead when one
    // of the same geometry already owns that memory.
    CDIBPtr Register(const CDIBPtr& dib);
    // Drops the registry's reference to `dib` listed under `key`.
    void ReleaseUnused(ULONGLONG key, const CDIB* dib);

    // A packed bitmap in a global block: adopted (copy clear) or copied.
    CDIBPtr CreateFromHGLOBAL(HGLOBAL block, bool copy);
    // The next record of an archive; a file holding one record.
    CDIBPtr LoadFromArchive(BinaryInputArchive& archive, bool forceTiled);
    CDIBPtr LoadFromFile(const wchar_t* path, bool forceTiled);

    bool HasAllocationFailed();
    void ClearAllocationFailed();
    // Sets the failure flag; for makers of buffers outside this library
    // (the GDI forms), whose failures callers test the same way.
    void SetFailed();
    // Deep images that cannot get one block may come in tiles while set.
    bool GetAllowTiledFallback() const { return allowTiledFallback_.load(); }
    void SetAllowTiledFallback(bool allow) { allowTiledFallback_.store(allow); }
    // Writes the count and megabytes of live pixel memory to the debug output.
    void Report();

    std::recursive_mutex& Lock() { return lock_; }

private:
    struct Item {
        CDIBPtr dib;
        SIZE_T bytes = 0;
    };
    using List = std::vector<Item>;

    CDIBPtr ListNew(CDIBPtr dib);
    // Lists what `load` reads; empty, with the failure flag set, when it
    // throws or gives nothing.
    CDIBPtr ListLoaded(const std::function<std::unique_ptr<CDIB>()>& load);

    std::recursive_mutex lock_;
    bool allocationFailed_ = false;
    std::map<ULONGLONG, List> registry_;
    std::atomic<bool> allowTiledFallback_{false};
};

// Makes the program's factory when there is none (start-up).
void CreateDIBFactory();
// Drops the program's reference (shut-down); the factory goes with the last
// operation still holding it.
void DestroyDIBFactory();
// The handle itself when the buffer is contiguous, else a contiguous copy
// (empty when memory runs out; tiles are never the answer here).
CDIBPtr MakeContiguousDIB(const CDIBPtr& dib);
