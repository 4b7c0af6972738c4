#include "globalmem/GlobalMemory.h"

#include "platform/LastError.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

constexpr UINT kKnownAllocFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr std::uint64_t kLiveMagic = 0x4B4C424D454D4C47ull;  // "GLMEMBLK"
constexpr std::uint64_t kFreedMagic = 0x44454552464C4747ull;

// Placed in front of the block's memory; 32 bytes keep the memory 16-aligned.
struct alignas(16) BlockHeader {
    std::uint64_t magic;
    SIZE_T size;
    HGLOBAL handle;
    UINT flags;
    UINT lockCount;
};
static_assert(sizeof(BlockHeader) % 16 == 0);

void* MemoryOf(BlockHeader* header)
{
    return reinterpret_cast<BYTE*>(header) + sizeof(BlockHeader);
}

// Every live block by handle, and by memory address for GlobalHandle. A
// handle is only ever followed after it was found here.
struct BlockTable {
    std::mutex lock;
    std::unordered_map<HGLOBAL, BlockHeader*> byHandle;
    std::unordered_map<const void*, BlockHeader*> byMemory;
    std::uintptr_t nextMoveable = 1;
};

BlockTable& Table()
{
    static BlockTable* table = new BlockTable;  // outlives every static destructor that frees blocks
    return *table;
}

// Moveable handles are never 16-aligned, so they cannot equal a fixed
// block's memory address; the counter never repeats a value.
HGLOBAL NextMoveableHandle(BlockTable& table)
{
    return reinterpret_cast<HGLOBAL>((table.nextMoveable++ << 4) | 0x4);
}

// Called with the table locked; null, with the last error set, when memory
// is short.
BlockHeader* AllocateBlock(BlockTable& table, SIZE_T bytes, bool zero)
{
    void* raw = nullptr;
    if (bytes <= SIZE_MAX - sizeof(BlockHeader) - 16) {
        try {
            table.byHandle.reserve(table.byHandle.size() + 1);
            table.byMemory.reserve(table.byMemory.size() + 1);
            raw = zero ? std::calloc(1, sizeof(BlockHeader) + bytes) : std::malloc(sizeof(BlockHeader) + bytes);
        } catch (const std::bad_alloc&) {
            raw = nullptr;
        }
    }
    if (!raw)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return static_cast<BlockHeader*>(raw);
}

void Register(BlockTable& table, BlockHeader* header)
{
    table.byHandle[header->handle] = header;
    table.byMemory[MemoryOf(header)] = header;
}

void FreeBlock(BlockTable& table, BlockHeader* header)
{
    table.byHandle.erase(header->handle);
    table.byMemory.erase(MemoryOf(header));
    header->magic = kFreedMagic;
    std::free(header);
}

// The table locked, and the live block of a handle: null, with the last
// error set, when the handle names none.
struct LockedBlock {
    explicit LockedBlock(HGLOBAL memory) : table(Table()), guard(table.lock)
    {
        auto found = table.byHandle.find(memory);
        if (found != table.byHandle.end() && found->second->magic == kLiveMagic && found->second->handle == memory)
            header = found->second;
        else
            SetLastError(ERROR_INVALID_HANDLE);
    }

    BlockTable& table;
    std::lock_guard<std::mutex> guard;
    BlockHeader* header = nullptr;
};

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    if ((flags & ~kKnownAllocFlags) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    BlockTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    BlockHeader* header = AllocateBlock(table, bytes, (flags & GMEM_ZEROINIT) != 0);
    if (!header)
        return nullptr;
    header->magic = kLiveMagic;
    header->size = bytes;
    header->flags = flags & GMEM_MOVEABLE;
    header->lockCount = 0;
    header->handle = (flags & GMEM_MOVEABLE) ? NextMoveableHandle(table) : MemoryOf(header);
    Register(table, header);
    return header->handle;
}

LPVOID GlobalLock(HGLOBAL memory)
{
    LockedBlock block(memory);
    if (!block.header)
        return nullptr;
    if ((block.header->flags & GMEM_MOVEABLE) && block.header->lockCount < GMEM_LOCKCOUNT)
        ++block.header->lockCount;
    return MemoryOf(block.header);
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    LockedBlock block(memory);
    if (!block.header)
        return FALSE;
    if (block.header->lockCount == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--block.header->lockCount > 0)
        return TRUE;
    SetLastError(ERROR_SUCCESS);
    return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    LockedBlock block(memory);
    if (!block.header)
        return memory;
    FreeBlock(block.table, block.header);
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL memory)
{
    LockedBlock block(memory);
    return block.header ? block.header->size : 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags)
{
    LockedBlock block(memory);
    BlockHeader* header = block.header;
    if (!header)
        return nullptr;
    if (flags & GMEM_MODIFY)
        return memory;  // attributes only; there are none to change here
    const bool moveable = (header->flags & GMEM_MOVEABLE) != 0;
    const SIZE_T oldSize = header->size;
    if (bytes <= oldSize) {
        header->size = bytes;  // shrinking stays in place
        return memory;
    }
    // A fixed block, or a locked moveable one, may move only when asked to.
    const bool mayMove = moveable ? (header->lockCount == 0 || (flags & GMEM_MOVEABLE)) : (flags & GMEM_MOVEABLE);
    if (!mayMove) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    BlockHeader* grown = AllocateBlock(block.table, bytes, false);
    if (!grown)
        return nullptr;
    std::memcpy(grown, header, sizeof(BlockHeader) + oldSize);
    if (flags & GMEM_ZEROINIT)
        std::memset(static_cast<BYTE*>(MemoryOf(grown)) + oldSize, 0, bytes - oldSize);
    FreeBlock(block.table, header);
    grown->size = bytes;
    if (!moveable)
        grown->handle = MemoryOf(grown);
    Register(block.table, grown);
    return grown->handle;
}

HGLOBAL GlobalHandle(LPCVOID memory)
{
    BlockTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.byMemory.find(memory);
    if (found == table.byMemory.end() || found->second->magic != kLiveMagic) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return found->second->handle;
}

UINT GlobalFlags(HGLOBAL memory)
{
    LockedBlock block(memory);
    return block.header ? block.header->lockCount & GMEM_LOCKCOUNT : GMEM_INVALID_HANDLE;
}
