#pragma once
// Photoshop image resource blocks ("8BIM" records), as JPEG's APP13 segment
// carries them after "Photoshop 3.0\0". The IPTC-IIM datasets are resource
// 0x0404; resource 0x0425 holds their MD5 digest, by which readers tell
// whether another program changed the datasets without updating it.
#include "metawrite/MetadataEdit.h"

#include <cstddef>

struct PhotoshopResource {
    std::uint16_t id;
    ByteBlock name;   // the Pascal string as stored, padded to an even size
    ByteBlock data;
};

// False when the records do not fill the block (padding zeros at the end
// are allowed).
bool ReadPhotoshopResources(const std::uint8_t* data, std::size_t size, std::vector<PhotoshopResource>& out);
ByteBlock WritePhotoshopResources(const std::vector<PhotoshopResource>& resources);

// The resources with the IPTC datasets and their digest replaced (empty
// datasets: both removed).
void SetIptcResources(std::vector<PhotoshopResource>& resources, const ByteBlock& iptc);
// The IPTC datasets of the resources, or empty.
ByteBlock IptcOfResources(const std::vector<PhotoshopResource>& resources);

// The MD5 digest of the bytes.
ByteBlock Md5Digest(const ByteBlock& bytes);
