#include "metawrite/PhotoshopResources.h"

#include <nettle/md5.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::uint16_t kIptcResource = 0x0404;
constexpr std::uint16_t kIptcDigestResource = 0x0425;

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

bool ReadPhotoshopResources(const std::uint8_t* data, std::size_t size, std::vector<PhotoshopResource>& out)
{
    std::size_t at = 0;
    while (at < size) {
        if (std::all_of(data + at, data + size, [](std::uint8_t b) { return b == 0; }))
            return true;
        if (size - at < 7 || std::string(data + at, data + at + 4) != "8BIM")
            return false;
        PhotoshopResource resource;
        resource.id = static_cast<std::uint16_t>(data[at + 4] << 8 | data[at + 5]);
        const std::size_t nameSize = (std::size_t{data[at + 6]} + 2) & ~std::size_t{1};
        if (size - at - 6 < nameSize + 4)
            return false;
        resource.name.assign(data + at + 6, data + at + 6 + nameSize);
        const std::size_t lengthAt = at + 6 + nameSize;
        const std::uint64_t length = BigEndian32(data + lengthAt);
        if (length > size - lengthAt - 4)
            return false;
        resource.data.assign(data + lengthAt + 4, data + lengthAt + 4 + length);
        out.push_back(std::move(resource));
        at = lengthAt + 4 + ((length + 1) & ~std::uint64_t{1});
    }
    return true;
}

ByteBlock WritePhotoshopResources(const std::vector<PhotoshopResource>& resources)
{
    ByteBlock out;
    for (const PhotoshopResource& r : resources) {
        out.insert(out.end(), {'8', 'B', 'I', 'M', static_cast<std::uint8_t>(r.id >> 8), static_cast<std::uint8_t>(r.id)});
        if (r.name.empty())
            out.insert(out.end(), {0, 0});
        else
            out.insert(out.end(), r.name.begin(), r.name.end());
        const std::uint32_t length = static_cast<std::uint32_t>(r.data.size());
        out.insert(out.end(), {static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                               static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
        out.insert(out.end(), r.data.begin(), r.data.end());
        if (length & 1)
            out.push_back(0);
    }
    return out;
}

void SetIptcResources(std::vector<PhotoshopResource>& resources, const ByteBlock& iptc)
{
    resources.erase(std::remove_if(resources.begin(), resources.end(),
                                   [](const PhotoshopResource& r) {
                                       return r.id == kIptcResource || r.id == kIptcDigestResource;
                                   }),
                    resources.end());
    if (iptc.empty())
        return;
    resources.push_back({kIptcResource, {}, iptc});
    resources.push_back({kIptcDigestResource, {}, Md5Digest(iptc)});
}

ByteBlock IptcOfResources(const std::vector<PhotoshopResource>& resources)
{
    for (const PhotoshopResource& r : resources)
        if (r.id == kIptcResource)
            return r.data;
    return {};
}

ByteBlock Md5Digest(const ByteBlock& bytes)
{
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, bytes.size(), bytes.data());
    ByteBlock digest(MD5_DIGEST_SIZE);
    md5_digest(&context, MD5_DIGEST_SIZE, digest.data());
    return digest;
}
