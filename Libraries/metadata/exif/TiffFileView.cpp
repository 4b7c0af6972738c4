#include "metadata/exif/TiffFileView.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint32_t kMaxEntries = 4096;

}  // namespace

bool TiffFileView::Open()
{
    if (m_size < 8)
        return false;
    if (m_data[0] == 'I' && m_data[1] == 'I')
        m_little = true;
    else if (m_data[0] == 'M' && m_data[1] == 'M')
        m_little = false;
    else
        return false;
    return U16(2) == 42;
}

std::uint16_t TiffFileView::U16(std::size_t at) const
{
    return static_cast<std::uint16_t>(m_little ? m_data[at] | m_data[at + 1] << 8 : m_data[at] << 8 | m_data[at + 1]);
}

std::uint32_t TiffFileView::U32(std::size_t at) const
{
    const std::uint32_t a = U16(at), b = U16(at + 2);
    return m_little ? a | b << 16 : a << 16 | b;
}

std::uint32_t TiffFileView::TypeSize(std::uint16_t type)
{
    static const std::uint32_t sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type < std::size(sizes) ? sizes[type] : 0;
}

bool TiffFileView::Value(std::size_t at, ByteBlock& value) const
{
    const std::uint64_t size = std::uint64_t{TypeSize(U16(at + 2))} * U32(at + 4);
    const std::uint64_t where = size <= 4 ? at + 8 : U32(at + 8);
    if (!Fits(where, size))
        return false;
    value.assign(m_data + where, m_data + where + size);
    return true;
}

bool TiffFileView::Numbers(std::size_t at, std::vector<std::uint32_t>& numbers) const
{
    const std::uint16_t type = U16(at + 2);
    if (type != 3 && type != 4)
        return false;
    const std::uint64_t count = U32(at + 4);
    const std::uint64_t size = count * TypeSize(type);
    const std::uint64_t where = size <= 4 ? at + 8 : U32(at + 8);
    if (!Fits(where, size))
        return false;
    numbers.clear();
    for (std::uint64_t i = 0; i < count; ++i)
        numbers.push_back(type == 3 ? U16(where + 2 * i) : U32(where + 4 * i));
    return true;
}

bool TiffFileView::Entries(std::uint32_t offset, std::vector<std::size_t>& entries, std::uint32_t& next) const
{
    if (!Fits(offset, 2))
        return false;
    const std::uint32_t count = U16(offset);
    if (count > kMaxEntries || !Fits(offset + 2ull, 12ull * count + 4))
        return false;
    entries.clear();
    for (std::uint32_t i = 0; i < count; ++i)
        entries.push_back(offset + 2 + 12 * i);
    next = U32(offset + 2 + 12 * count);
    return true;
}

void PutTiff16(ByteBlock& out, bool little, std::uint16_t value)
{
    if (little)
        out.insert(out.end(), {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
    else
        out.insert(out.end(), {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

void PutTiff32(ByteBlock& out, bool little, std::uint32_t value)
{
    PutTiff16(out, little, static_cast<std::uint16_t>(little ? value : value >> 16));
    PutTiff16(out, little, static_cast<std::uint16_t>(little ? value >> 16 : value));
}

void PatchTiff32(ByteBlock& out, std::size_t at, bool little, std::uint32_t value)
{
    ByteBlock bytes;
    PutTiff32(bytes, little, value);
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}
