#pragma once
// Bounds-checked reading of a classic TIFF structure held in memory (a file
// or an EXIF block): the byte order, numbers, directories and entry values.
// Every position read from the bytes is checked before it is used. The
// metadata model reads EXIF blocks with it, and the standard codec module
// compiles it in for its TIFF files (it does not link the model).
#include <cstddef>
#include <cstdint>
#include <vector>

using ByteBlock = std::vector<std::uint8_t>;

class TiffFileView {
public:
    TiffFileView(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    explicit TiffFileView(const ByteBlock& file) : TiffFileView(file.data(), file.size()) {}
    // A view whose byte order is already known (Open is not needed).
    TiffFileView(const std::uint8_t* data, std::size_t size, bool little) : m_data(data), m_size(size), m_little(little)
    {
    }
    // False unless the bytes start with a classic TIFF header (BigTIFF is
    // not written in place).
    bool Open();
    bool Little() const { return m_little; }
    bool Fits(std::uint64_t at, std::uint64_t length) const
    {
        return at <= m_size && length <= m_size - at;
    }
    std::uint16_t U16(std::size_t at) const;
    std::uint32_t U32(std::size_t at) const;
    // The bytes from `at` on; the caller checks the length with Fits.
    const std::uint8_t* At(std::size_t at) const { return m_data + at; }
    // The size of one value of a TIFF type, 0 for an unknown type.
    static std::uint32_t TypeSize(std::uint16_t type);
    // The value bytes of the entry at `at`, or false when they lie outside.
    bool Value(std::size_t at, ByteBlock& value) const;
    // The integer values of a SHORT or LONG entry.
    bool Numbers(std::size_t at, std::vector<std::uint32_t>& numbers) const;
    // The entries of the directory at `offset` (their positions).
    bool Entries(std::uint32_t offset, std::vector<std::size_t>& entries, std::uint32_t& next) const;

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    bool m_little = true;
};

// Numbers written in a TIFF structure's byte order.
void PutTiff16(ByteBlock& out, bool little, std::uint16_t value);
void PutTiff32(ByteBlock& out, bool little, std::uint32_t value);
void PatchTiff32(ByteBlock& out, std::size_t at, bool little, std::uint32_t value);
