#pragma once
// The blocks of an info-cache record: each a 16-bit little-endian byte count
// followed by that many bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class InfoCacheWriter {
public:
    // Appends one block; false when it is longer than a block can be.
    bool AddBlock(const std::vector<std::uint8_t>& bytes);
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads blocks in order. A block that runs past the record's end is not
// read.
class InfoCacheReader {
public:
    InfoCacheReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool NextBlock(std::vector<std::uint8_t>& block);

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Reads the fields of one block in order; bytes a short block lacks read as
// zero, and texts end at their zero or at the block's end.
class InfoCacheFields {
public:
    explicit InfoCacheFields(const std::vector<std::uint8_t>& block) : block_(block) {}
    void Read(void* field, std::size_t width);
    std::uint32_t ReadUint32();
    std::string ReadText();
    // The extension list: names with their zeros up to the empty one.
    std::string ReadTextList();
    std::size_t Remaining() const { return at_ < block_.size() ? block_.size() - at_ : 0; }

private:
    const std::vector<std::uint8_t>& block_;
    std::size_t at_ = 0;
};

void AppendBytes(std::vector<std::uint8_t>& to, const void* bytes, std::size_t count);
void AppendUint32(std::vector<std::uint8_t>& to, std::uint32_t value);
