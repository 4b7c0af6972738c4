#pragma once
// The bytes of an open image as the host hands them over: a data pointer
// whose first bytes may not be mapped yet and a callback that maps more.
// Every read of a decoder goes through here, so that no decoder reads a
// byte the host has not confirmed.
#include "plugins/interface/DecoderInterface.h"

#include <cstddef>
#include <cstdint>

class DataSource {
public:
    explicit DataSource(const IDP_OpenInfo& info);

    // True when the first `bytes` bytes are there (asking the host for them
    // when needed); false past the end or when the host refuses.
    bool Ensure(std::uint64_t bytes);
    // Copies up to `count` bytes from `offset`, ensuring them first; the
    // number copied (short at the end of the data or on a refusal).
    std::size_t Read(std::uint64_t offset, void* target, std::size_t count);

    const std::uint8_t* Data() const { return data_; }
    std::uint32_t Size() const { return size_; }
    bool IsMemory() const { return (flags_ & IDP_SOURCE_MEMORY) != 0; }

private:
    const std::uint8_t* data_;
    std::uint32_t size_;
    std::uint32_t flags_;
    std::uint64_t available_;
    IDP_DataRequestFn request_;
    void* userValue_;
};
