// Reads arbitrary bytes as a Photoshop resource block (when they begin with
// "8BIM") or as an IPTC-IIM block, and turns every dataset into text.
#include "metadata/iptc/IptcMetadata.h"
#include "metadata/jpeg/JpegMetadataSegments.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> resource;
    const BYTE* block = data;
    std::size_t blockSize = size;
    if (size >= 4 && std::memcmp(data, "8BIM", 4) == 0) {
        resource = FindIptcResource(data, size);
        block = resource.data();
        blockSize = resource.size();
    }
    IptcMetadata table;
    ReadIptcBlock(block, blockSize, table);
    const bool utf8 = table.IsUtf8();
    for (int i = 0; i < table.GetCount(); ++i)
        table.GetAt(i)->Text(utf8);
    return 0;
}
