#pragma once
// The properties pane's private heap: one heap object over the process heap,
// made on first use and alive until exit. Exists() tells whether it has been
// made, so that exit code can skip what was never used.
#include <cstddef>

class PrivateHeap {
public:
    static PrivateHeap& Instance();
    static bool Exists();

    // Null when the memory cannot be had; Free accepts null.
    void* Allocate(std::size_t bytes);
    void Free(void* block);

private:
    PrivateHeap() = default;
};
