#pragma once
// The standard codec module loaded through the host's module objects, and
// the few helpers its tests share: test bitmaps, encoding to memory and
// decoding from memory.
#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/PixelFormat.h"
#include "platform/PackedDib.h"
#include "plugins/host/ID_PlugIn.h"
#include "plugins/host/IE_PlugIn.h"
#include "plugins/host/PlugInHostContext.h"
#include "testing/BuiltModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace codec_test {

inline std::wstring ModulePath()
{
    return testing_support::BuiltModulePath("IDE_ZvkStd").wstring();
}

// A packed bitmap of a pixel format with a pattern in every sample; palette
// formats get a palette whose entries differ.
std::vector<std::uint8_t> MakeDib(int width, int height, std::uint32_t pixelFormat);
// The colour (0x00RRGGBB) and alpha of pixel (x, y) counted from the top.
std::uint32_t PixelAt(const std::uint8_t* dib, int x, int y, std::uint8_t* alpha = nullptr);

// The page record of a packed bitmap (with a layered page's text).
IEP_PageInfoW PageOf(const std::vector<std::uint8_t>& dib, const char* text = nullptr);

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

struct Decoded {
    std::int32_t result = 0;
    std::uint32_t resultFlags = 0;
    std::vector<std::uint8_t> dib;   // copied out of the global block
};

class CodecTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Encodes a packed bitmap; the result code, bytes in `out`.
    std::int32_t Encode(std::uint32_t formatCode, const std::vector<std::uint8_t>& dib, const void* block,
                        std::vector<std::uint8_t>& out);
    // The same for a page record of the caller's, into a buffer of `capacity` bytes.
    std::int32_t EncodeRecord(std::uint32_t formatCode, const IEP_PageInfoW& page, const void* block,
                              std::size_t capacity, std::vector<std::uint8_t>& out);
    // Opens `bytes` from memory and decodes page 0 with `params` (page and
    // progress from params); a failed open comes back as the result.
    Decoded Decode(const std::vector<std::uint8_t>& bytes, IDP_DecodeParams params = {});
    std::int32_t OpenBytes(const std::vector<std::uint8_t>& bytes, void** handle);

    testing_support::ScopedUserHome home_;
    std::unique_ptr<ID_PlugIn> decoder_;
    std::unique_ptr<IE_PlugIn> encoder_;
};

}  // namespace codec_test
