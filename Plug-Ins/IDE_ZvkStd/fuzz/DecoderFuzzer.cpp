// Feeds arbitrary bytes to every decoder of the standard codec module the
// way the module's open entry does: each opener in turn, then the image
// info, every page's info and a whole-page decode (full size and scaled).
// The first byte chooses whether the host maps the data at once or grants
// it piece by piece.
#include "CodecOptions.h"
#include "FormatTables.h"
#include "globalmem/GlobalMemory.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The options without the registry: the fuzzer turns pages upright.
CodecOptions& Options()
{
    static CodecOptions options;
    return options;
}

namespace {

std::int32_t GrantHalf(void* user, std::uint32_t bytes, std::uint32_t* available)
{
    const auto limit = *static_cast<const std::uint32_t*>(user);
    if (bytes > limit)
        return 0;
    *available = bytes;
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::uint32_t limit = static_cast<std::uint32_t>((size - 1) * 3 / 4);
    IDP_OpenInfo info{};
    info.data = data + 1;
    info.size = static_cast<std::uint32_t>(size - 1);
    if (data[0] & 1) {
        info.dataRequest = GrantHalf;
        info.userValue = &limit;
    }
    for (DecoderOpener open : DecoderOpeners()) {
        std::unique_ptr<DecodeImg> image(open(info));
        if (!image)
            continue;
        IDP_ImageInfo imageInfo{};
        image->GetImageInfo(&imageInfo);
        for (std::uint32_t page = 0; page < 4; ++page) {
            IDP_PageInfo pageInfo{};
            if (image->GetPageInfo(page, &pageInfo) != 0)
                break;
            IDP_DecodeParams params{};
            params.page = page;
            params.wantedWidth = (data[0] & 2) ? 16 : 0;
            params.wantedHeight = (data[0] & 2) ? 16 : 0;
            IDP_DecodedPage decoded{};
            if (image->PageDecode(&params, &decoded) == 0 && decoded.packedDib)
                GlobalFree(decoded.packedDib);
        }
        break;
    }
    return 0;
}
