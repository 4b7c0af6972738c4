#include "common/diagnostics/SystemProbes.h"

#include <cstdlib>

namespace {

// The program's ANSI code page.
constexpr UINT kUserAnsiCodePage = 1252;

struct CodePageCharset {
    UINT codePage;
    BYTE charset;
};

constexpr CodePageCharset kCharsets[] = {
    {1252, 0},   {1250, 238}, {1251, 204}, {1253, 161}, {1254, 162}, {1255, 177}, {1256, 178},
    {1257, 186}, {1258, 163}, {874, 222},  {932, 128},  {936, 134},  {949, 129},  {950, 136},
    {1361, 130},
};

}  // namespace

namespace zvk::diagnostics {

BYTE CharsetOfCodePage(UINT codePage)
{
    for (const CodePageCharset& entry : kCharsets) {
        if (entry.codePage == codePage) {
            return entry.charset;
        }
    }
    return ANSI_CHARSET;
}

}  // namespace zvk::diagnostics

BYTE GetUserCharset()
{
    return zvk::diagnostics::CharsetOfCodePage(kUserAnsiCodePage);
}

BOOL CanAllocate(std::size_t size)
{
    // Through a volatile pointer, so the compiler cannot drop the pair.
    void* volatile block = std::malloc(size);
    const bool allocated = block != nullptr;
    std::free(block);
    return allocated ? TRUE : FALSE;
}
