#include "plugins/host/InfoCacheBlocks.h"

#include <algorithm>
#include <cstring>

bool InfoCacheWriter::AddBlock(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() > 0xFFFF)
        return false;
    bytes_.push_back(static_cast<std::uint8_t>(bytes.size() & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return true;
}

bool InfoCacheReader::NextBlock(std::vector<std::uint8_t>& block)
{
    if (size_ - at_ < 2)
        return false;
    const std::size_t count = data_[at_] | (static_cast<std::size_t>(data_[at_ + 1]) << 8);
    if (size_ - at_ - 2 < count)
        return false;
    block.assign(data_ + at_ + 2, data_ + at_ + 2 + count);
    at_ += 2 + count;
    return true;
}

void InfoCacheFields::Read(void* field, std::size_t width)
{
    const std::size_t available = std::min(width, Remaining());
    std::memset(field, 0, width);
    if (available > 0)
        std::memcpy(field, block_.data() + at_, available);
    at_ += width;
}

std::uint32_t InfoCacheFields::ReadUint32()
{
    std::uint8_t bytes[4];
    Read(bytes, sizeof(bytes));
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::string InfoCacheFields::ReadText()
{
    std::string text;
    while (at_ < block_.size() && block_[at_] != 0)
        text.push_back(static_cast<char>(block_[at_++]));
    ++at_;  // the zero
    return text;
}

std::string InfoCacheFields::ReadTextList()
{
    std::string list;
    for (;;) {
        const std::string name = ReadText();
        if (name.empty())
            break;
        list += name;
        list.push_back('\0');
    }
    list.push_back('\0');
    return list;
}

void AppendBytes(std::vector<std::uint8_t>& to, const void* bytes, std::size_t count)
{
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    to.insert(to.end(), first, first + count);
}

void AppendUint32(std::vector<std::uint8_t>& to, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        to.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
