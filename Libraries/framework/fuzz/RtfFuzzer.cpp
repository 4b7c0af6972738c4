// Reads arbitrary bytes as RTF and writes what was read back out; the
// written form must read back to the same text. Any read outside the given
// bytes is a finding.
#include "framework/comctl/RichText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string exact(reinterpret_cast<const char*>(data), size);
    RichRuns runs;
    if (!ReadRtf(exact, 4096, &runs))
        return 0;
    RichRuns again;
    if (!ReadRtf(WriteRtf(runs), 4096, &again) || PlainTextOf(again) != PlainTextOf(runs))
        std::abort();
    return 0;
}
