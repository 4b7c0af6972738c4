// Runs arbitrary bytes through the packet check and, when it lets them
// through, the XMP toolkit's parser, listing every property.
#include "metadata/xmp/XmpPacket.h"
#include "metadata/xmp/XmpToolkit.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = RegisterProgramXmpNamespaces();
    if (!started)
        return 0;
    std::vector<XmpProperty> properties;
    ReadXmpProperties(std::string_view(reinterpret_cast<const char*>(data), size), properties);
    return 0;
}
