// Reads arbitrary bytes as a compiled resource container and parses every
// dialog template in it; the bytes are also parsed as one template on
// their own. Any read outside the given bytes is a finding.
#include "framework/res/DialogTemplate.h"
#include "framework/res/ResourceFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr WORD kDialogType = 5;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The template parser gets an exact-size copy so that a read one byte
    // past the end is caught.
    std::vector<BYTE> exact(data, data + size);
    ParseDialogTemplate(exact.data(), exact.size());

    ResourceFile file;
    if (!file.Parse(std::vector<BYTE>(data, data + size)))
        return 0;
    for (const ResourceEntry& entry : file.Entries()) {
        if (entry.type.isOrdinal && entry.type.ordinal == kDialogType) {
            std::vector<BYTE> bytes(file.Data(entry), file.Data(entry) + entry.size);
            ParseDialogTemplate(bytes.data(), bytes.size());
        }
        file.Find(entry.type, entry.name, entry.language);
    }
    return 0;
}
