#include "decoder/DataSource.h"

#include <algorithm>
#include <cstring>

DataSource::DataSource(const IDP_OpenInfo& info)
    : data_(info.data), size_(info.data ? info.size : 0), flags_(info.sourceFlags),
      available_(info.dataRequest ? 0 : size_), request_(info.dataRequest), userValue_(info.userValue)
{
}

bool DataSource::Ensure(std::uint64_t bytes)
{
    if (bytes <= available_)
        return true;
    if (bytes > size_ || !request_)
        return false;
    std::uint32_t available = 0;
    if (request_(userValue_, static_cast<std::uint32_t>(bytes), &available) == 0)
        return false;
    // A host that does not say how much it mapped has mapped what was asked.
    available_ = std::min<std::uint64_t>(std::max<std::uint64_t>(available, bytes), size_);
    return true;
}

std::size_t DataSource::Read(std::uint64_t offset, void* target, std::size_t count)
{
    if (offset >= size_)
        return 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
    if (!Ensure(offset + n))
        return 0;
    std::memcpy(target, data_ + offset, n);
    return n;
}
